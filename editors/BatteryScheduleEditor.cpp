// The building model's battery-test schedule: the five schedule buttons, the
// three lists and the manual test. Each sends the whole schedule as the lists
// stand; the device's battery record then reports it back.
#include "ui/frmOptions.h"

#include "editors/BatterySchedule.h"
#include "ui/FixedTables.h"

void frmOptions::ShowScheduleLook(BatteryInterval kind)
{
    const std::optional<ScheduleLook> look = LookOfSchedule(kind);
    if (!look)
        return;
    m_cmbBatteryHour->Enable(look->hourList);
    m_cmbBatteryWeekDay->Enable(look->weekdayList);
    m_cmbBatteryDay->Enable(look->dayList);
    // The notes differ in height; reports repeat the same one every second.
    if (m_lblBatteryNote->GetLabel() != BatteryWarnings[look->note])
    {
        m_lblBatteryNote->SetLabel(BatteryWarnings[look->note]);
        m_grpBattery->Layout();
    }
}

void frmOptions::SendBatterySchedule(BatteryInterval kind)
{
    const ScheduleBytes bytes =
        ScheduleFromLists(m_cmbBatteryHour->GetSelection(), m_cmbBatteryWeekDay->GetSelection(),
                          m_cmbBatteryDay->GetSelection(), m_weekDayCodes);
    m_com->CommandSetBatteryInterval(kind, bytes.hour, bytes.weekday, bytes.day);
}

void frmOptions::ScheduleChosen(BatteryInterval kind)
{
    ShowScheduleLook(kind);
    SendBatterySchedule(kind);
}

void frmOptions::OnBatteryDisableClick(wxCommandEvent&) { ScheduleChosen(BatteryIntervalDisabled); }
void frmOptions::OnBatteryDailyClick(wxCommandEvent&) { ScheduleChosen(BatteryIntervalDaily); }
void frmOptions::OnBatteryWeeklyClick(wxCommandEvent&) { ScheduleChosen(BatteryIntervalWeekly); }
void frmOptions::OnBatteryMonthlyClick(wxCommandEvent&) { ScheduleChosen(BatteryIntervalMonthly); }
void frmOptions::OnBatteryArmedClick(wxCommandEvent&) { ScheduleChosen(BatteryIntervalWhenArmed); }

void frmOptions::OnBatteryConfChange(wxCommandEvent&)
{
    SendBatterySchedule(KindForListChange(m_rbBatteryDaily->GetValue(), m_rbBatteryWeekly->GetValue()));
}

void frmOptions::OnBatteryManualTestClick(wxCommandEvent&)
{
    SendBatterySchedule(BatteryIntervalTestNow);
}
