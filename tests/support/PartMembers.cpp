// The one accessor each part of the window gives its tests.
#include "ui/FirmwarePanel.h"
#include "ui/JournalPage.h"
#include "ui/ServicePage.h"
#include "ui/SettingsPage.h"

SettingsPageMembers& MembersOf(SettingsPage& page)
{
    return page;
}

JournalPageMembers& MembersOf(JournalPage& page)
{
    return page;
}

ServicePageMembers& MembersOf(ServicePage& page)
{
    return page;
}

FirmwarePanelMembers& MembersOf(FirmwarePanel& panel)
{
    return panel;
}
