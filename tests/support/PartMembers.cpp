// The one accessor each part of the window gives its tests.
#include "ui/journal/JournalPage.h"
#include "ui/service/FirmwarePanel.h"
#include "ui/service/ServicePage.h"
#include "ui/settings/SettingsPage.h"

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

FirmwareUpdateMembers& MembersOf(FirmwareUpdate& update)
{
    return update;
}
