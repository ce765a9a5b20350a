// The Settings page's controls whose caption is a separate text (or that have
// none) get the name an assistive tool announces for them: the output rows
// after their labels, which change with the model, and the fields after their
// captions.
#include "ui/settings/SettingsPage.h"

#include "settings/SettingWords.h"
#include "ui/controls/AccessibleName.h"

void SettingsPage::NameUnlabelledControls()
{
    struct OutputRow
    {
        wxStaticText* label;
        wxCheckBox* state;
        wxCheckBox* test;
        wxCheckBox* enable;
    };
    const OutputRow rows[] = {
        {m_lblOutput1, m_chkOutputState1, m_chkOutputTest1, m_chkOutputEnable1},
        {m_lblOutput2, m_chkOutputState2, m_chkOutputTest2, m_chkOutputEnable2},
        {m_lblOutput3, m_chkOutputState3, m_chkOutputTest3, m_chkOutputEnable3},
        {m_lblOutput4, m_chkOutputState4, m_chkOutputTest4, m_chkOutputEnable4},
    };
    for (const OutputRow& row : rows)
    {
        const wxString output = row.label->GetLabel().BeforeFirst(':');
        SetAccessibleName(row.state, wxString::Format(_("%s active"), output));
        SetAccessibleName(row.test, wxString::Format(_("%s test"), output));
        SetAccessibleName(row.enable, wxString::Format(_("%s enabled"), output));
    }
    SetAccessibleName(m_chkOutput3Invert, wxString::Format(_("%s inverted"),
                                                           m_lblOutput3->GetLabel().BeforeFirst(':')));

    const std::pair<wxWindow*, wxString> captions[] = {
        {m_chkDisarmStopsFog, OptionCaption(ConfDisarmStopsFog)},
        {m_cmbMode, SettingLabel(SettingOperatingMode)},
        // Three groups have buttons captioned "save" and "cancel"; a screen
        // reader lists them without their group, so they say which is which.
        {m_btnDelaySave, _("save delays")},
        {m_btnDelayCancel, _("cancel delays")},
        {m_btnSeqSave, _("save sequence")},
        {m_btnSeqCancel, _("cancel sequence")},
        {m_btnThresholdSave, _("save threshold")},
        {m_btnThresholdCancel, _("cancel threshold")},
        {m_tglTestButton, SettingLabel(SettingTestButton)},
        {m_txtFaults, _("Faults")},
        {m_txtDate, _("Date")},
        {m_txtTime, _("Time")},
        {m_chkRtcInstalled, OptionCaption(ConfRtcInstalled)},
        {m_txtLevelActual, _("actual value")},
        {m_gaugeLevel, _("Level indicator")},
        {m_txtBatteryVoltage, _("Battery")},
        {m_rbBatteryDisabled, ScheduleChoices[BatteryIntervalDisabled]},
        {m_rbBatteryDaily, ScheduleChoices[BatteryIntervalDaily]},
        {m_rbBatteryWeekly, ScheduleChoices[BatteryIntervalWeekly]},
        {m_rbBatteryMonthly, ScheduleChoices[BatteryIntervalMonthly]},
        {m_rbBatteryArmed, ScheduleChoices[BatteryIntervalWhenArmed]},
        {m_cmbBatteryHour, SettingLabel(SettingBatteryHour)},
        {m_cmbBatteryWeekDay, SettingLabel(SettingBatteryWeekday)},
        {m_cmbBatteryDay, SettingLabel(SettingBatteryDay)},
    };
    for (const auto& [control, name] : captions)
        SetAccessibleName(control, name);
    for (const BufferedFields* editor : m_editors)
        for (size_t i = 0; i < editor->fields.size(); ++i)
            SetAccessibleName(editor->fields[i], SettingLabel(static_cast<SettingId>(editor->first + i)));
}
