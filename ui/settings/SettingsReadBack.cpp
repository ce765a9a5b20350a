// What the device reports about itself, on the Settings page: its live state
// and its stored settings, each line as the one decoding reads it. Controls
// are set without change events, so nothing here is sent back to the device;
// a field the technician is editing is left alone (BufferedFields).
#include "ui/settings/SettingsPage.h"

#include "ui/controls/InputCtrl.h"
#include "ui/controls/QuietUpdate.h"

#include <algorithm>

namespace
{
const wxColour kPressedColour(255, 0, 0);
const wxColour kReleasedColour(255, 255, 255);

// A control shows a reported setting only within the range its editor sends:
// a delay of 65535, a mode of 4 or a battery hour of 255 leaves it as it was,
// while the record of the device's settings keeps the value for a file.
bool Shown(SettingId setting, const std::optional<long long>& value)
{
    // The empty check comes first, so a caller that gets true may dereference the value without
    // testing it again. Both limits are included in the range.
    return value && *value >= InfoOf(setting).lowest && *value <= InfoOf(setting).highest;
}
} // namespace

void SettingsPage::HandleInputStates(const DeviceLine& line)
{
    // A reply that held no readable number changes nothing, so the indicators keep the last state
    // the device reported.
    if (!line.number)
        return;
    // The order of this array is the bit order of the report: bits 0 to 5 are the inputs, bits 6
    // and 7 the sabotage contacts. A report of 65 (binary 01000001) therefore sets input 1 and
    // sabotage 1 and clears the other six.
    InputCtrl* const indicators[] = {m_inputCtrl1, m_inputCtrl2, m_inputCtrl3, m_inputCtrl4,
                                     m_inputCtrl5, m_inputCtrl6, m_inputSabotage1, m_inputSabotage2};
    for (int bit = 0; bit < 8; ++bit)
        indicators[bit]->SetInputValue((*line.number >> bit) & 1);
}

void SettingsPage::HandleOutputStates(const DeviceLine& line)
{
    if (!line.number)
        return;
    const long long bits = *line.number;
    ShowValue(m_chkOutputState1, bits & 1);
    ShowValue(m_chkOutputState2, bits & 2);
    ShowValue(m_chkOutputState3, bits & 4);
    // Bit 3 is used for this device type alone; for others the fourth box is left untouched.
    if (m_com->GetDeviceType() == Com::DeviceStornavelquin)
        ShowValue(m_chkOutputState4, bits & 8);
}

void SettingsPage::HandleFaults(const DeviceLine& line)
{
    if (line.number)
        ShowText(m_txtFaults, FaultText(m_com->GetDeviceType(), *line.number));
}

void SettingsPage::HandleFluidLevel(const DeviceLine& line)
{
    if (!line.number)
        return;
    const long long level = *line.number;
    if (level == -1) // the device has no level sensor fitted
    {
        m_grpLevel->Disable();
        m_gaugeLevel->Disable();
        ShowValue(m_gaugeLevel, 0);
        return;
    }
    // An earlier report of -1 may have disabled both controls, so each real level enables them
    // again.
    m_grpLevel->Enable();
    m_gaugeLevel->Enable();
    ShowText(m_txtLevelActual, wxString::Format("%d", static_cast<int>(level)));
    // The text shows the level as reported while the gauge is held to 0..100: a level of 120 reads
    // "120" beside a full gauge.
    ShowValue(m_gaugeLevel, static_cast<int>(std::clamp<long long>(level, 0, 100)));
}

void SettingsPage::HandleDeviceClock(const DeviceLine& line)
{
    // During an edit the whole reading is dropped, m_deviceDateTime included, so that member stays
    // at the last reading taken before the edit began.
    if (m_dateTimeEdited || !line.clock)
        return;
    m_deviceDateTime = *line.clock;
    ShowText(m_txtDate, line.clock->Format(m_clockFormat.date));
    ShowText(m_txtTime, line.clock->Format(m_clockFormat.time));
}

void SettingsPage::SetToggleLook(wxToggleButton* button, bool pressed)
{
    ShowValue(button, pressed);
    if (ShowBackground(button, pressed ? kPressedColour : kReleasedColour))
        button->Refresh();
}

void SettingsPage::HandleClockWritten(const DeviceLine&)
{
    // The content of the reply does not matter. Clearing the flag lets the next clock reading
    // through HandleDeviceClock replace what was typed.
    m_dateTimeEdited = false;
}

void SettingsPage::HandleConfigWord(const DeviceLine& line)
{
    if (!line.number)
        return;
    // Each setting comes back as an optional bit; an empty one leaves its control as it is.
    const ConfReadBack readBack = DecodeConfigWord(m_com->GetDeviceType(), *line.number);
    wxCheckBox* const outputs[] = {m_chkOutputEnable1, m_chkOutputEnable2, m_chkOutputEnable3,
                                   m_chkOutputEnable4};
    for (int setting = 0; setting < ConfSettingCount; ++setting)
    {
        const std::optional<bool> bit = readBack.values[setting];
        if (!bit)
            continue;
        // These tests depend on the order of the enumeration: the input enables come first, then
        // the inversions, each group in input order. The first two tests check an upper bound
        // only, so a setting inserted ahead of either group would end up in the wrong branch. The
        // subtraction plus one gives the input number, which starts at 1.
        if (setting <= ConfInput6Enabled)
            Input(setting - ConfInput1Enabled + 1)->SetInputEnable(*bit);
        else if (setting <= ConfInput6Inverted)
            Input(setting - ConfInput1Inverted + 1)->SetInputInvert(*bit);
        else if (setting >= ConfOutput1Enabled && setting <= ConfOutput4Enabled)
            ShowValue(outputs[setting - ConfOutput1Enabled], *bit);
        else
            switch (setting)
            {
            case ConfInputsAnd: SetToggleLook(m_tglInputAnd, *bit); break;
            case ConfDisarmStopsFog: ShowValue(m_chkDisarmStopsFog, *bit); break;
            case ConfOutput3Inverted: ShowValue(m_chkOutput3Invert, *bit); break;
            case ConfRadioInstalled: ShowValue(m_chkRadioInstalled, *bit); break;
            case ConfRadioStopsFog: ShowValue(m_chkRadioStopsFog, *bit); break;
            case ConfRtcInstalled: ShowValue(m_chkRtcInstalled, *bit); break;
            case ConfLevelWhenArmed: ShowValue(m_chkLevelWhenArmed, *bit); break;
            case ConfSabotage2Enabled: m_inputSabotage2->SetInputEnable(*bit); break;
            default: break;
            }
    }
    // This decides whether the box can be operated, apart from the tick set in the loop above.
    if (readBack.radioStopsFogEnabled)
        m_chkRadioStopsFog->Enable(*readBack.radioStopsFogEnabled);
}

void SettingsPage::ShowBatterySchedule(long long interval)
{
    wxRadioButton* const buttons[] = {m_rbBatteryDisabled, m_rbBatteryMonthly, m_rbBatteryWeekly,
                                      m_rbBatteryDaily, m_rbBatteryArmed};
    // The interval indexes the array directly, so this check keeps the access in bounds, and the
    // buttons must stay in the order of the BatteryInterval values.
    if (interval < BatteryIntervalDisabled || interval > BatteryIntervalWhenArmed)
        return;
    ShowValue(buttons[interval], true);
    ShowScheduleLook(static_cast<BatteryInterval>(interval));
}

void SettingsPage::HandleBatteryRecord(const DeviceLine& line)
{
    // One device type sends a bare voltage in millivolts, another a full record with the test
    // schedule; for the rest the line is ignored.
    switch (m_com->GetDeviceType())
    {
    case Com::DevicePellomarixXL:
        if (line.number)
            ShowText(m_txtBatteryVoltage, MillivoltsText(*line.number));
        return;
    case Com::DeviceStornavelquin:
        break;
    default:
        return;
    }

    // Each part of the record is checked by itself, so an open hour list does not hold back the
    // weekday or the day. For the weekday, a reported 0 (Sunday) becomes (0 + 6) % 7 = 6, the last
    // entry, and 1 (Monday) becomes 0.
    const BatteryRecord& record = line.battery;
    ShowText(m_txtBatteryVoltage, BatteryStatusText(record));
    if (Shown(SettingBatteryInterval, record.interval))
        ShowBatterySchedule(*record.interval);
    if (!m_batteryHourDropDownOpen && Shown(SettingBatteryHour, record.hour))
        ShowSelection(m_cmbBatteryHour, static_cast<int>(*record.hour));
    // The device counts weekdays from Sunday, the list starts with Monday.
    if (!m_batteryWeekDayDropDownOpen && Shown(SettingBatteryWeekday, record.weekday))
        ShowSelection(m_cmbBatteryWeekDay, static_cast<int>((*record.weekday + 6) % 7));
    // Unlike the weekday, the reported day is used as the list position without a shift.
    if (!m_batteryDayDropDownOpen && Shown(SettingBatteryDay, record.day))
        ShowSelection(m_cmbBatteryDay, static_cast<int>(*record.day));
}

void SettingsPage::HandleSequenceValue(const DeviceLine& line)
{
    if (!line.number)
        return;
    const int index = line.sequenceIndex;
    if (index == kSequenceValues) // kept whatever the typing: it has no field
        m_seqValues[index] = *line.number;
    else
        m_seqEditor.ShowReported(index, *line.number);
}

void SettingsPage::HandleDelay(const DeviceLine& line)
{
    // Any key other than RespRZ is taken as the second delay, so this handler must be given lines
    // of the two delays only.
    const SettingId setting = line.key == RespRZ ? SettingDelayArmedTrigger : SettingDelayTriggerFog;
    if (Shown(setting, line.number))
        m_delayEditor.ShowReported(setting - SettingDelayArmedTrigger, *line.number);
}

// The end of a save chain (the delays' and the sequence's).
void SettingsPage::SaveChainEnded(RequestKind chain)
{
    // The loop does not stop at a match, so every editor saved by this chain is told.
    for (BufferedFields* editor : m_editors)
        if (editor->SaveKind() == chain)
            editor->ChainEnded();
}

void SettingsPage::HandleThreshold(const DeviceLine& line)
{
    if (line.number)
        m_thresholdEditor.ShowReported(0, static_cast<std::uint8_t>(*line.number));
}

void SettingsPage::HandleTestButton(const DeviceLine& line)
{
    if (!line.number)
        return;
    // Only 1 counts as enabled; any other number shows the button as released and "disabled".
    const bool enabled = *line.number == 1;
    SetToggleLook(m_tglTestButton, enabled);
    ShowLabelText(m_tglTestButton, enabled ? _("enabled") : _("disabled"));
}

void SettingsPage::HandleMode(const DeviceLine& line)
{
    // An open list holds back the whole report, so ShowMode and the selection below change
    // together or not at all.
    if (m_modeDropDownOpen || !Shown(SettingOperatingMode, line.number))
        return;
    ShowMode(static_cast<char>(*line.number));
    ShowSelection(m_cmbMode, static_cast<int>(*line.number));
}
