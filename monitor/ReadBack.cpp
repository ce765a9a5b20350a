// The settings the device reports about itself. Controls are set without
// change events, so nothing here is sent back to the device; a field the
// technician is editing is left alone. A field marked as not taken loses
// its mark when it shows the device's value; its editor's note line keeps
// saying what was not taken until the technician types, saves or cancels.
#include "ui/frmOptions.h"

#include "editors/FieldRules.h"
#include "monitor/StatusDecoding.h"
#include "ui/FieldMark.h"
#include "ui/InputCtrl.h"

#include <wx/msgdlg.h>

namespace
{
const wxColour kPressedColour(255, 0, 0);
const wxColour kReleasedColour(255, 255, 255);
} // namespace

void frmOptions::SetToggleLook(wxToggleButton* button, bool pressed)
{
    button->SetValue(pressed);
    button->SetBackgroundColour(pressed ? kPressedColour : kReleasedColour);
}

void frmOptions::HandleConfigWord(const wxString& value)
{
    const std::optional<long long> word = ParseDecimal(value);
    if (!word)
        return;
    const ConfReadBack readBack = DecodeConfigWord(m_com->GetDeviceType(), *word);
    wxCheckBox* const outputs[] = {m_chkOutputEnable1, m_chkOutputEnable2, m_chkOutputEnable3,
                                   m_chkOutputEnable4};
    for (int setting = 0; setting < ConfSettingCount; ++setting)
    {
        const std::optional<bool> bit = readBack.values[setting];
        if (!bit)
            continue;
        if (setting <= ConfInput6Enabled)
            Input(setting - ConfInput1Enabled + 1)->SetInputEnable(*bit);
        else if (setting <= ConfInput6Inverted)
            Input(setting - ConfInput1Inverted + 1)->SetInputInvert(*bit);
        else if (setting >= ConfOutput1Enabled && setting <= ConfOutput4Enabled)
            outputs[setting - ConfOutput1Enabled]->SetValue(*bit);
        else
            switch (setting)
            {
            case ConfInputsAnd: SetToggleLook(m_tglInputAnd, *bit); break;
            case ConfDisarmStopsFog: m_chkDisarmStopsFog->SetValue(*bit); break;
            case ConfOutput3Inverted: m_chkOutput3Invert->SetValue(*bit); break;
            case ConfRadioInstalled: m_chkRadioInstalled->SetValue(*bit); break;
            case ConfRadioStopsFog: m_chkRadioStopsFog->SetValue(*bit); break;
            case ConfRtcInstalled: m_chkRtcInstalled->SetValue(*bit); break;
            case ConfLevelWhenArmed: m_chkLevelWhenArmed->SetValue(*bit); break;
            case ConfSabotage2Enabled: m_inputSabotage2->SetInputEnable(*bit); break;
            default: break;
            }
    }
    if (readBack.radioStopsFogEnabled)
        m_chkRadioStopsFog->Enable(*readBack.radioStopsFogEnabled);
}

void frmOptions::ShowBatterySchedule(long long interval)
{
    wxRadioButton* const buttons[] = {m_rbBatteryDisabled, m_rbBatteryMonthly, m_rbBatteryWeekly,
                                      m_rbBatteryDaily, m_rbBatteryArmed};
    if (interval < BatteryIntervalDisabled || interval > BatteryIntervalWhenArmed)
        return;
    buttons[interval]->SetValue(true);
    ShowScheduleLook(static_cast<BatteryInterval>(interval));
}

void frmOptions::HandleBatteryRecord(const wxString& value)
{
    switch (m_com->GetDeviceType())
    {
    case Com::DevicePellomarixXL:
        if (const std::optional<long long> millivolts = ParseDecimal(value))
            m_txtBatteryVoltage->ChangeValue(MillivoltsText(*millivolts));
        return;
    case Com::DeviceStornavelquin:
        break;
    default:
        return;
    }

    const BatteryRecord record = ParseBatteryRecord(value);
    m_txtBatteryVoltage->ChangeValue(BatteryStatusText(record));
    if (record.interval)
        ShowBatterySchedule(*record.interval);
    if (!m_batteryHourDropDownOpen && record.hour && *record.hour >= 0 && *record.hour <= 23)
        m_cmbBatteryHour->SetSelection(static_cast<int>(*record.hour));
    // The device counts weekdays from Sunday, the list starts with Monday.
    if (!m_batteryWeekDayDropDownOpen && record.weekday && *record.weekday >= 0 &&
        *record.weekday <= 6)
        m_cmbBatteryWeekDay->SetSelection(static_cast<int>((*record.weekday + 6) % 7));
    if (!m_batteryDayDropDownOpen && record.day && *record.day >= 0 && *record.day <= 30)
        m_cmbBatteryDay->SetSelection(static_cast<int>(*record.day));
}

void frmOptions::HandleSequenceValue(int index, const wxString& value)
{
    if (index == 9)
    {
        if (const std::optional<long long> tenth = ParseHex(value))
            m_seqValues[9] = *tenth;
        return;
    }
    if (m_seqEdited)
        return;
    if (const std::optional<long long> time = ParseHex(value))
    {
        m_seqValues[index] = *time;
        SequenceField(index)->ChangeValue(wxString::Format(_("%ld"), static_cast<long>(*time)));
        MarkField(SequenceField(index), wxEmptyString);
    }
}

void frmOptions::HandleSequenceAck(int index)
{
    if (index == 8)
    {
        // The whole sequence is written; typing since the save is not, and
        // the device's reports must not overwrite it.
        if (!m_seqTypedSinceSave)
            m_seqEdited = false;
        return;
    }
    // Each acknowledgement sends the next field as it reads now; a field that
    // is no valid time goes out with the value last stored for it.
    const int next = index + 1;
    if (const std::optional<long> typed =
            ValidFieldValue(BufferedEditor::Sequence, SequenceField(next)->GetValue()))
        m_seqValues[next] = *typed;
    if (m_com->IsOpen())
        m_com->CommandSetSequences(next, static_cast<long>(m_seqValues[next]));
}

void frmOptions::HandleDelay(bool armedToTrigger, const wxString& value)
{
    if (m_delayEdited)
        return;
    // The device's delays obey the same range as the technician's.
    const std::optional<long> delay = ValidFieldValue(BufferedEditor::Delay, value);
    if (!delay)
        return;
    (armedToTrigger ? m_delayArmedTrigger : m_delayTriggerFog) = *delay;
    wxTextCtrl* field = armedToTrigger ? m_txtDelayArmedTrigger : m_txtDelayTriggerFog;
    field->ChangeValue(wxString::Format("%ld", static_cast<long>(*delay)));
    MarkField(field, wxEmptyString);
}

void frmOptions::HandleDelayAck()
{
    if (const std::optional<long> typed =
            ValidFieldValue(BufferedEditor::Delay, m_txtDelayTriggerFog->GetValue()))
        m_delayTriggerFog = *typed;
    m_com->CommandSetFogDelay(static_cast<short>(m_delayTriggerFog));
}

void frmOptions::HandleDelayChainEnd()
{
    if (!m_delayTypedSinceSave)
        m_delayEdited = false;
}

void frmOptions::HandleThreshold(const wxString& value)
{
    if (m_thresholdEdited)
        return;
    if (const std::optional<long long> threshold = ParseDecimal(value))
    {
        m_thresholdValue = static_cast<std::uint8_t>(*threshold & 0xff);
        m_txtThreshold->ChangeValue(wxString::Format(_("%d"), static_cast<int>(m_thresholdValue)));
        MarkField(m_txtThreshold, wxEmptyString);
    }
}

void frmOptions::HandleTestButton(const wxString& value)
{
    const std::optional<long long> state = ParseDecimal(value);
    if (!state)
        return;
    SetToggleLook(m_tglTestButton, *state == 1);
    m_tglTestButton->SetLabelText(*state == 1 ? _("enabled") : _("disabled"));
}

void frmOptions::HandleMode(const wxString& value)
{
    if (m_modeDropDownOpen)
        return;
    const std::optional<long long> mode = ParseDecimal(value);
    if (!mode || *mode < 0 || *mode > 3)
        return;
    ShowMode(static_cast<char>(*mode));
    m_cmbMode->SetSelection(static_cast<int>(*mode));
}

void frmOptions::HandleHemSetpoint(const wxString& value)
{
    if (!m_serviceMode)
        return;
    if (const std::optional<long long> setpoint = ParseDecimal(value))
    {
        if (!m_hemSetpointQuiet)
            wxMessageBox(wxString::Format(_("HEM setpoint set to %ld"), static_cast<long>(*setpoint)),
                         wxMessageBoxCaptionStr, wxOK | wxCENTRE);
        m_txtHemSetpoint->ChangeValue(wxString::Format("%ld", static_cast<long>(*setpoint)));
    }
    m_hemSetpointQuiet = true;
}
