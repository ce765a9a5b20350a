// Keeping the window in step with the device: the supervision tick that
// reconnects and asks for identification, the squawking switch that follows
// the page shown, the identification and the armed check, and the way of
// each line from the device to the part that owns its key.
#include "ui/frame/frmOptions.h"

#include "settings/SettingSaves.h"
#include "ui/controls/AccessibleName.h"
#include "ui/frame/ConnectionNotice.h"
#include "ui/frame/NoticeBar.h"
#include "ui/journal/JournalPage.h"
#include "ui/service/FirmwarePanel.h"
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
        NoticeFor({m_com->IsOpen(), m_identified, m_connectionLost, m_com->FoundDeviceInUse(),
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
    if (!m_com->IsOpen())
    {
        // Typing and save chains were meant for the device that went away,
        // the identification too. Cleared once: where the toolkit draws the
        // placeholder as the control's text (Windows' rich edit), emptying
        // it on every tick would wipe the placeholder off again.
        if (m_identified)
        {
            m_pageSettings->ForgetTyping();
            m_saves->ForgetChains();
            m_txtDeviceId->ChangeValue(wxEmptyString);
        }
        m_firmware->LinkLost();
        m_connectionLost = m_connectionLost || m_identified;
        ShowDeviceOnStatusLine();
        // After the status line forgot the last write: a settings file's end
        // is said there. Before Open: nothing of it reaches the next device.
        m_settingsFiles->LinkLost();
        m_armedWarningPending = true;
        m_identified = false;
        EnableDeviceControls(false);
        m_com->Open();
        ShowConnectionHint();
    }
    // After a firmware update the device restarts; once that is over, the
    // tick asks until it has said who it is again, even where the bridge
    // stays connected.
    if (m_com->IsOpen() && (!m_identified || m_firmware->AsksIdentification()))
        m_com->RequestIDN();
    // The building model's reports wait for the armed check; its answer lost
    // or damaged on the line would otherwise leave the Settings page empty.
    // Asked again only while the device is not busy answering something
    // else: each write drops a half-received line.
    else if (m_com->IsOpen() && m_armedWarningPending &&
             m_com->GetDeviceType() == Com::DeviceStornavelquin && !m_com->OtherWritesHeld() &&
             !m_pageJournal->AwaitsJournal() && !m_requestWatch.Waiting())
        m_com->RequestGetInput();
    // A firmware update holds every other write: its page alone stays usable.
    if (m_identified)
        EnableDeviceControls(true);
}

// Without a device the pages that show and change it are greyed out; the
// Journal page stays usable for a saved journal, its device buttons aside.
void frmOptions::EnableDeviceControls(bool connected)
{
    const bool otherWork = connected && !m_com->OtherWritesHeld();
    m_pageSettings->Enable(otherWork);
    m_pageService->AllowWork(connected, otherWork);
    m_pageJournal->EnableDeviceButtons(otherWork);
}

bool frmOptions::ReportsWanted() const
{
    return m_notebook->GetSelection() == PageSettings || m_transferWantsReports;
}

void frmOptions::ResumeReporting()
{
    if (ReportsWanted())
        m_com->CommandSetSquawking(true);
}

// Back on the Settings page the device reports again once input states have
// arrived since the connection (the building model's armed check is done).
void frmOptions::OnNotebookPageChanged(wxBookCtrlEvent& event)
{
    if (m_identified)
        EnableDeviceControls(true);
    if (!ReportsWanted())
        m_com->CommandSetSquawking(false);
    else if (event.GetSelection() == PageSettings && !m_armedWarningPending)
        m_com->CommandSetSquawking(true);
}

// A settings file needs the reports on any page; the building model's wait
// for its armed check, the vehicle models have none.
void frmOptions::WantReports(bool wanted)
{
    const bool before = ReportsWanted();
    m_transferWantsReports = wanted;
    if (ReportsWanted() == before)
        return;
    if (!wanted)
        m_com->CommandSetSquawking(false);
    else if (!m_armedWarningPending || m_com->GetDeviceType() != Com::DeviceStornavelquin)
        m_com->CommandSetSquawking(true);
}

void frmOptions::OnComTimeOut(ComEvent&)
{
    wxMessageBox(_("time out"), _("Message"), wxOK | wxCENTRE);
}

void frmOptions::OnComReceive(ComEvent& event)
{
    const int key = event.GetId();
    const DeviceLine line = DecodeDeviceLine(m_com->GetDeviceType(), key, event.GetString());
    NoteDeviceLine(line);
    if (key >= RespFirst && key <= RespLast)
        if (LineTaker* taker = m_lineTakers[key - RespFirst])
            taker->TakeLine(line);
    m_settingsFiles->TakeLine(line);
}

void frmOptions::TakeLine(const DeviceLine& line)
{
    if (line.key == RespID)
        HandleIdentification(line);
    else if (line.key == RespRI)
        HandleInputStates(line);
}

void frmOptions::HandleIdentification(const DeviceLine& line)
{
    m_txtDeviceId->ChangeValue(line.text);
    if (!m_identified)
        m_pageJournal->DeviceConnected();
    m_identified = true;
    m_connectionLost = false;
    ShowConnectionHint();
    EnableDeviceControls(true);

    const Com::DeviceType model = m_com->GetDeviceType();
    // The armed check belongs to the building model: a vehicle model reports
    // its input states only while it reports at all.
    if (model != Com::DeviceStornavelquin)
        m_armedWarningPending = false;
    m_pageSettings->ShowModel(model, line.text);
    m_pageService->ShowModel(model);

    if (model == Com::DeviceStornavelquin)
        m_com->RequestGetInput(); // its answer is checked for the armed warning first
    else
        ResumeReporting();
    RelayoutPages();
    // Back from a firmware update, the device may keep other settings than
    // it reported before: a settings file waits for its reports again.
    if (m_firmware->AwaitsRestart())
        m_deviceSettings.values = {};
    m_firmware->DeviceIdentified(line.text, model);
}

void frmOptions::HandleInputStates(const DeviceLine& line)
{
    // A damaged line answers nothing: the armed check waits for one it can
    // read, which the supervision tick asks for again.
    if (!line.number)
        return;
    const bool checkArmed = m_armedWarningPending;
    // Cleared before the warning: lines handled while the box is open must not
    // raise it a second time.
    m_armedWarningPending = false;
    if (checkArmed && m_com->GetDeviceType() == Com::DeviceStornavelquin)
    {
        // Input 1 is the set/unset input: active means the building is armed.
        if (*line.number & 1)
            wxMessageBox(_("Warning! The Stornavelquin is armed!"), _("Marrowby"),
                         wxOK | wxICON_EXCLAMATION | wxCENTRE | wxSTAY_ON_TOP);
        ResumeReporting();
    }
    m_pageSettings->TakeLine(line);
}
