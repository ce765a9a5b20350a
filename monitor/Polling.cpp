// Keeping the window in step with the device: the supervision tick that
// reconnects and asks for identification, the squawking switch that follows
// the page shown, and the dispatcher that hands each line to its handler.
#include "ui/frmOptions.h"

#include "link/ResponseKeys.h"
#include "ui/AccessibleName.h"

#include <wx/msgdlg.h>

// The top line holds nothing but the device's identification; while there is
// none, its placeholder says why, so the greyed-out values below are not taken
// for readings. A lost link keeps its hint until a device answers again.
void frmOptions::ShowConnectionHint()
{
    wxString hint;
    if (m_com->IsOpen())
        hint = _("Device found, waiting for it to identify itself...");
    else if (m_connectionLost)
        hint = _("Connection to the device lost. Waiting for it to come back...");
    else
        hint = _("No device connected. Plug in a Pellomarix, PellomarixXL or Stornavelquin by USB.");
    if (m_txtDeviceId->GetHint() != hint)
    {
        m_txtDeviceId->SetHint(hint);
        SetAccessibleDescription(m_txtDeviceId, hint);
    }
}

void frmOptions::OnComTimerTick(wxTimerEvent&)
{
    if (!m_com->IsOpen())
    {
        m_connectionLost = m_connectionLost || m_identified;
        ShowConnectionHint();
        ShowDeviceOnStatusLine();
        m_armedWarningPending = true;
        m_identified = false;
        m_txtDeviceId->ChangeValue(wxEmptyString);
        EnableDeviceControls(false);
        if (m_com->Open(wxEmptyString))
            ShowConnectionHint();
    }
    if (m_com->IsOpen() && (!m_identified || m_fwAwaitingRestart))
        m_com->RequestIDN();
    // The building model's reports wait for the armed check; its answer lost
    // or damaged on the line would otherwise leave the Settings page empty.
    else if (m_com->IsOpen() && m_armedWarningPending &&
             m_com->GetDeviceType() == Com::DeviceStornavelquin)
        m_com->RequestGetInput();
}

// Without a device the pages that show and change it are greyed out; the
// Journal page stays usable for a saved journal, its device buttons aside.
void frmOptions::EnableDeviceControls(bool connected)
{
    m_pageSettings->Enable(connected);
    m_pageService->Enable(connected);
    for (int id : {ID_JOURNAL_RELOAD, ID_JOURNAL_CLEAR_TEMP})
        m_pageJournal->FindWindow(id)->Enable(connected);
}

void frmOptions::OnNotebookPageChanged(wxBookCtrlEvent& event)
{
    if (event.GetSelection() != PageSettings)
        m_com->CommandSetSquawking(false);
    else if (!m_armedWarningPending)
        m_com->CommandSetSquawking(true);
}

void frmOptions::SquawkIfSettingsShown()
{
    if (m_notebook->GetSelection() == PageSettings)
        m_com->CommandSetSquawking(true);
}

void frmOptions::HandleSquawkingAck()
{
    // Opening the Service page reads the HEM setpoint back, without announcing it.
    if (m_notebook->GetSelection() == PageService)
    {
        m_hemSetpointQuiet = true;
        m_com->RequestSetPoint();
    }
}

void frmOptions::OnComTimeOut(wxCommandEvent&)
{
    wxMessageBox(_("time out"), _("Message"), wxOK | wxCENTRE);
}

void frmOptions::OnComReceive(wxCommandEvent& event)
{
    const int id = event.GetId();
    const wxString& value = event.GetString();
    NoteDeviceLine(id, value);
    if (id >= RespR0 && id <= RespS9)
    {
        const int index = (id - RespR0) / 2;
        const bool acknowledgement = (id - RespR0) % 2 == 1;
        if (!acknowledgement)
            HandleSequenceValue(index, value);
        else if (index <= 8)
            HandleSequenceAck(index);
        return;
    }
    switch (id)
    {
    case RespID: HandleIdentification(value); break;
    case RespRO: HandleOutputStates(value); break;
    case RespSD: m_dateTimeEdited = false; break;
    case RespRD: HandleDeviceClock(value); break;
    case RespRE: HandleFaults(value); break;
    case RespRI: HandleInputStates(value); break;
    case RespRB: HandleBatteryRecord(value); break;
    case RespRC: HandleConfigWord(value); break;
    case RespSQ: HandleSquawkingAck(); break;
    case RespRT: HandleTestButton(value); break;
    case RespRF: HandleFluidLevel(value); break;
    case RespRG: HandleThreshold(value); break;
    case RespHS: HandleHemSetpoint(value); break;
    case RespRZ: HandleDelay(true, value); break;
    case RespSZ: HandleDelayAck(); break;
    case RespRY: HandleDelay(false, value); break;
    case RespSY: HandleDelayChainEnd(); break;
    case RespRM: HandleMode(value); break;
    case RespRJ: HandleJournal(value); break;
    case RespJT: HandleJournalTempCleared(); break;
    case RespJC: HandleJournalCleared(); break;
    case RespFW: HandleFirmwareAck(value); break;
    case RespFR: HandleFirmwareClosed(); break;
    default: break; // acknowledgements that need nothing, and unknown keys
    }
}
