// While the technician has a list open, the device's reports leave its
// selection alone; these handlers only note when a list opens and closes.
#include "ui/frmOptions.h"

void frmOptions::OnModeConfDropDown(wxCommandEvent&) { m_modeDropDownOpen = true; }
void frmOptions::OnModeConfCloseUp(wxCommandEvent&) { m_modeDropDownOpen = false; }
void frmOptions::OnBatteryHourDropDown(wxCommandEvent&) { m_batteryHourDropDownOpen = true; }
void frmOptions::OnBatteryHourCloseUp(wxCommandEvent&) { m_batteryHourDropDownOpen = false; }
void frmOptions::OnBatteryWeekDayDropDown(wxCommandEvent&) { m_batteryWeekDayDropDownOpen = true; }
void frmOptions::OnBatteryWeekDayCloseUp(wxCommandEvent&) { m_batteryWeekDayDropDownOpen = false; }
void frmOptions::OnBatteryDayDropDown(wxCommandEvent&) { m_batteryDayDropDownOpen = true; }
void frmOptions::OnBatteryDayCloseUp(wxCommandEvent&) { m_batteryDayDropDownOpen = false; }
