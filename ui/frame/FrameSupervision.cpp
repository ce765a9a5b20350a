// Keeping the window in step with the device session: its supervision tick,
// the page shown and the device's reports, and what the window shows when the
// device comes, goes or is armed.
#include "ui/frame/frmOptions.h"

#include "settings/SettingSaves.h"
#include "ui/controls/AccessibleName.h"
#include "ui/frame/ConnectionNotice.h"
#include "ui/frame/NoticeBar.h"
#include "ui/journal/JournalPage.h"
#include "ui/service/ServicePage.h"
#include "ui/settings/SettingsPage.h"

#include <wx/msgdlg.h>

// The top line holds nothing but the device's identification; while there is
// none, its placeholder says why, so the greyed-out values below are not taken
// for readings, and the notice bar above says what to do. Both stay until a
// device answers: a lost link keeps its notice through later ticks.
void frmOptions::ShowConnectionHint()
{
    const ConnectionNotice notice =
        NoticeFor({m_com->IsOpen(), m_session->Identified(), m_session->ConnectionLost(), m_com->FoundDeviceInUse(),
                   m_com->DriverMissing(), m_com->LatencyTimerMs(), m_com->PortName()});
    if (m_txtDeviceId->GetHint() != notice.state)
    {
        m_txtDeviceId->SetHint(notice.state);
        SetAccessibleDescription(m_txtDeviceId, notice.state);
    }
    // Shown again only when it says something new: no layout on every tick.
    if (notice.advice == m_connectionNotice->Notice())
        return;
    if (notice.advice.empty())
        m_connectionNotice->HideNotice();
    else
        m_connectionNotice->ShowNotice(notice.advice, notice.warning);
}

void frmOptions::OnComTimerTick(wxTimerEvent&)
{
    const bool linkWasDown = !m_com->IsOpen();
    m_session->Tick();
    if (linkWasDown)
    {
        EnableDeviceControls(false);
        ShowConnectionHint();
    }
    // A firmware update holds every other write: its page alone stays usable.
    if (m_session->Identified())
        EnableDeviceControls(true);
}

// Typing and save chains were meant for the device that went away, the
// identification too. Told once: where the toolkit draws the placeholder as
// the control's text (Windows' rich edit), emptying it on every tick would
// wipe the placeholder off again.
void frmOptions::DeviceLost()
{
    for (DevicePage* page : m_pages)
        page->DeviceWent();
    m_saves->ForgetChains();
    m_txtDeviceId->ChangeValue(wxEmptyString);
}

// Without a device the pages that show and change it are greyed out; the
// Journal page stays usable for a saved journal, its device buttons aside.
void frmOptions::EnableDeviceControls(bool connected)
{
    const bool otherWork = connected && !m_com->OtherWritesHeld();
    for (DevicePage* page : m_pages)
        page->AllowWork(connected, otherWork);
}

void frmOptions::OnNotebookPageChanged(wxBookCtrlEvent&)
{
    if (m_session->Identified())
        EnableDeviceControls(true);
    m_session->PageChanged();
}

void frmOptions::DeviceIdentified(const DeviceLine& identification, bool first)
{
    m_txtDeviceId->ChangeValue(identification.text);
    for (DevicePage* page : m_pages)
        page->DeviceCame(m_session->Model(), identification.text, first);
    ShowConnectionHint();
    EnableDeviceControls(true);
    RelayoutPages();
}

void frmOptions::ArmedAtConnection()
{
    wxMessageBox(_("Warning! The Stornavelquin is armed!"), _("Marrowby"),
                 wxOK | wxICON_EXCLAMATION | wxCENTRE | wxSTAY_ON_TOP);
}
