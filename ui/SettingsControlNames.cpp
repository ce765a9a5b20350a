// The Settings page's controls whose caption is a separate text (or that have
// none) get the name an assistive tool announces for them: the output rows
// after their labels, which change with the model, and the fields after their
// captions.
#include "ui/SettingsPage.h"

#include "ui/AccessibleName.h"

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
        {m_chkDisarmStopsFog, _("fog generation can be terminated by disarming")},
        {m_cmbMode, _("Operating mode")},
        {m_txtDelayArmedTrigger, _("armed -> trigger")},
        {m_txtDelayTriggerFog, _("trigger -> fog")},
        {m_txtSeqFog1, _("Fog 1")},
        {m_txtSeqPause1, _("Pause 1")},
        {m_txtSeqFog2, _("Fog 2")},
        {m_txtSeqPause2, _("Pause 2")},
        {m_txtSeqFog3, _("Fog 3")},
        {m_txtSeqPause3, _("Pause 3")},
        {m_txtSeqFog4, _("Fog 4")},
        {m_txtSeqPause4, _("Pause 4")},
        {m_txtSeqFog5, _("Fog 5")},
        // Three groups have buttons captioned "save" and "cancel"; a screen
        // reader lists them without their group, so they say which is which.
        {m_btnDelaySave, _("save delays")},
        {m_btnDelayCancel, _("cancel delays")},
        {m_btnSeqSave, _("save sequence")},
        {m_btnSeqCancel, _("cancel sequence")},
        {m_btnThresholdSave, _("save threshold")},
        {m_btnThresholdCancel, _("cancel threshold")},
        {m_tglTestButton, _("Test button")},
        {m_txtFaults, _("Faults")},
        {m_txtDate, _("Date")},
        {m_txtTime, _("Time")},
        {m_chkRtcInstalled, _("RTC-board installed")},
        {m_txtThreshold, _("threshold")},
        {m_txtLevelActual, _("actual value")},
        {m_gaugeLevel, _("Level indicator")},
        {m_txtBatteryVoltage, _("Battery")},
        {m_rbBatteryDisabled, _("disabled")},
        {m_rbBatteryDaily, _("daily")},
        {m_rbBatteryWeekly, _("weekly")},
        {m_rbBatteryMonthly, _("monthly")},
        {m_rbBatteryArmed, _("when becoming set")},
        {m_cmbBatteryHour, _("hour of the battery test")},
        {m_cmbBatteryWeekDay, _("weekday of the battery test")},
        {m_cmbBatteryDay, _("day of the battery test")},
    };
    for (const auto& [control, name] : captions)
        SetAccessibleName(control, name);
}
