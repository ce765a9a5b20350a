// The lines that say who the device is and what state it is in.
#include "ui/frmOptions.h"

#include "monitor/StatusDecoding.h"
#include "ui/InputCtrl.h"

#include <algorithm>
#include <wx/msgdlg.h>

void frmOptions::HandleIdentification(const wxString& value)
{
    m_txtDeviceId->ChangeValue(value);
    if (!m_identified)
    {
        m_journalSource.DeviceConnected();
        ShowJournalState();
    }
    m_identified = true;
    m_connectionLost = false;
    EnableDeviceControls(true);

    const Com::DeviceType model = m_com->GetDeviceType();
    ApplyModelView(model, value);
    NameUnlabelledControls(); // the output labels follow the model

    if (model == Com::DeviceStornavelquin)
        m_com->RequestGetInput(); // its answer is checked for the armed warning first
    else
        SquawkIfSettingsShown();
    RelayoutPages();
    if (m_fwAwaitingRestart)
        ReportFirmwareReturn(value);
}

void frmOptions::HandleInputStates(const wxString& value)
{
    const std::optional<long long> bits = ParseDecimal(value);
    // A damaged line answers nothing: the armed check waits for one it can
    // read, which the supervision tick asks for again.
    if (!bits)
        return;
    const bool checkArmed = m_armedWarningPending;
    // Cleared before the warning: lines handled while the box is open must not
    // raise it a second time.
    m_armedWarningPending = false;
    if (checkArmed && m_com->GetDeviceType() == Com::DeviceStornavelquin)
    {
        // Input 1 is the set/unset input: active means the building is armed.
        if (*bits & 1)
            wxMessageBox(_("Warning! The Stornavelquin is armed!"), _("Marrowby"),
                         wxOK | wxICON_EXCLAMATION | wxCENTRE | wxSTAY_ON_TOP);
        SquawkIfSettingsShown();
    }
    InputCtrl* const indicators[] = {m_inputCtrl1, m_inputCtrl2, m_inputCtrl3, m_inputCtrl4,
                                     m_inputCtrl5, m_inputCtrl6, m_inputSabotage1, m_inputSabotage2};
    for (int bit = 0; bit < 8; ++bit)
        indicators[bit]->SetInputValue((*bits >> bit) & 1);
}

void frmOptions::HandleOutputStates(const wxString& value)
{
    const std::optional<long long> bits = ParseDecimal(value);
    if (!bits)
        return;
    m_chkOutputState1->SetValue(*bits & 1);
    m_chkOutputState2->SetValue(*bits & 2);
    m_chkOutputState3->SetValue(*bits & 4);
    if (m_com->GetDeviceType() == Com::DeviceStornavelquin)
        m_chkOutputState4->SetValue(*bits & 8);
}

void frmOptions::HandleFaults(const wxString& value)
{
    if (const std::optional<long long> bits = ParseHex(value))
        m_txtFaults->ChangeValue(FaultText(m_com->GetDeviceType(), *bits));
}

void frmOptions::HandleFluidLevel(const wxString& value)
{
    const std::optional<long long> level = ParseDecimal(value);
    if (!level)
        return;
    if (*level == -1) // the device has no level sensor fitted
    {
        m_grpLevel->Disable();
        m_gaugeLevel->Disable();
        m_gaugeLevel->SetValue(0);
        return;
    }
    m_grpLevel->Enable();
    m_gaugeLevel->Enable();
    m_txtLevelActual->ChangeValue(wxString::Format("%d", static_cast<int>(*level)));
    m_gaugeLevel->SetValue(static_cast<int>(std::clamp<long long>(*level, 0, 100)));
}

void frmOptions::HandleDeviceClock(const wxString& value)
{
    if (m_dateTimeEdited)
        return;
    if (const std::optional<wxDateTime> clock = ParseDeviceClock(value))
    {
        m_deviceDateTime = *clock;
        m_txtDate->ChangeValue(clock->Format("%x"));
        m_txtTime->ChangeValue(clock->Format("%X"));
    }
}
