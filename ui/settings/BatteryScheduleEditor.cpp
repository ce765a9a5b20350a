// The building model's battery-test schedule: the five schedule buttons, the
// three lists and the manual test. Each sends the whole schedule as the lists
// stand, the test as a schedule of its own kind; the device's battery record
// then reports it back.
#include "ui/settings/SettingsPage.h"

#include "settings/BatterySchedule.h"
#include "settings/SettingSaves.h"
#include "ui/controls/FixedTables.h"

void SettingsPage::ShowScheduleLook(BatteryInterval kind)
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

void SettingsPage::SendBatterySchedule(BatteryInterval kind)
{
    const ScheduleBytes bytes =
        ScheduleFromLists(m_cmbBatteryHour->GetSelection(), m_cmbBatteryWeekDay->GetSelection(),
                          m_cmbBatteryDay->GetSelection(), m_weekDayCodes);
    m_saves.Start(RequestKind::BatterySchedule, [kind, bytes](SettingId setting) -> long long {
        switch (setting)
        {
        case SettingBatteryInterval: return kind;
        case SettingBatteryHour: return bytes.hour;
        case SettingBatteryWeekday: return bytes.weekday;
        case SettingBatteryDay: return bytes.day;
        default: return 0;
        }
    });
}

void SettingsPage::ScheduleChosen(BatteryInterval kind)
{
    ShowScheduleLook(kind);
    SendBatterySchedule(kind);
}

void SettingsPage::OnBatteryDisableClick(wxCommandEvent&) { ScheduleChosen(BatteryIntervalDisabled); }
void SettingsPage::OnBatteryDailyClick(wxCommandEvent&) { ScheduleChosen(BatteryIntervalDaily); }
void SettingsPage::OnBatteryWeeklyClick(wxCommandEvent&) { ScheduleChosen(BatteryIntervalWeekly); }
void SettingsPage::OnBatteryMonthlyClick(wxCommandEvent&) { ScheduleChosen(BatteryIntervalMonthly); }
void SettingsPage::OnBatteryArmedClick(wxCommandEvent&) { ScheduleChosen(BatteryIntervalWhenArmed); }

void SettingsPage::OnBatteryConfChange(wxCommandEvent&)
{
    SendBatterySchedule(KindForListChange(m_rbBatteryDaily->GetValue(), m_rbBatteryWeekly->GetValue()));
}

void SettingsPage::OnBatteryManualTestClick(wxCommandEvent&)
{
    SendBatterySchedule(BatteryIntervalTestNow);
}

// While the technician has a list open, the device's reports leave its
// selection alone; these handlers only note when a list opens and closes.
void SettingsPage::OnBatteryHourDropDown(wxCommandEvent&) { m_batteryHourDropDownOpen = true; }
void SettingsPage::OnBatteryHourCloseUp(wxCommandEvent&) { m_batteryHourDropDownOpen = false; }
void SettingsPage::OnBatteryWeekDayDropDown(wxCommandEvent&) { m_batteryWeekDayDropDownOpen = true; }
void SettingsPage::OnBatteryWeekDayCloseUp(wxCommandEvent&) { m_batteryWeekDayDropDownOpen = false; }
void SettingsPage::OnBatteryDayDropDown(wxCommandEvent&) { m_batteryDayDropDownOpen = true; }
void SettingsPage::OnBatteryDayCloseUp(wxCommandEvent&) { m_batteryDayDropDownOpen = false; }
