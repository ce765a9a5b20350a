// One window serves three models: the model view shows, hides and names the
// controls for the model that identified itself, and the building model's
// operating mode names and colours its inputs.
#include "ui/settings/SettingsPage.h"

#include "device/ModeView.h"
#include "device/StatusDecoding.h"
#include "settings/FirmwareLocks.h"
#include "ui/controls/FixedTables.h"
#include "ui/controls/InputCtrl.h"

namespace
{
void ShowAll(std::initializer_list<wxWindow*> windows, bool show)
{
    for (wxWindow* window : windows)
        window->Show(show);
}
} // namespace

// Every view sets every control that any view touches, so that a device
// plugged in after another looks as it would on a fresh start.
void SettingsPage::ApplyFirmwareRule(DeviceType model, const wxString& identification)
{
    // An unknown firmware, and the building model's, lock nothing.
    const FirmwareLocks locks = LocksOf(model, ClassifyFirmware(model, identification));
    const bool disarmLocked = locks.KeepsOff(ConfDisarmStopsFog);
    if (disarmLocked)
        m_chkDisarmStopsFog->SetValue(false);
    m_chkDisarmStopsFog->Enable(!disarmLocked);
    m_txtDelayTriggerFog->Enable(!locks.triggerToFogDelay);

    // The XL's own options; the early XL has neither.
    const bool xl = model == Com::DevicePellomarixXL;
    const bool levelShown = xl && !locks.KeepsOff(ConfLevelWhenArmed);
    if (xl)
        m_chkLevelWhenArmed->SetValue(false);
    m_chkLevelWhenArmed->Enable(levelShown);
    m_chkLevelWhenArmed->Show(levelShown);
    const bool invertShown = xl && !locks.KeepsOff(ConfOutput3Inverted);
    if (xl && !invertShown)
        m_chkOutput3Invert->SetValue(false);
    m_chkOutput3Invert->Show(invertShown);
    m_lblOutput3Invert->Show(invertShown);
}

void SettingsPage::ApplyModelView(DeviceType model, const wxString& identification)
{
    const bool building = model == Com::DeviceStornavelquin;
    const bool xl = model == Com::DevicePellomarixXL;
    if (!building && !xl && model != Com::DevicePellomarix)
        return;
    ApplyFirmwareRule(model, identification);

    // No group colour and no enable mark locked but the building model's
    // set/unset input: its operating mode colours and locks others when it
    // is reported. An input without a colour shows whatever the Inputs group
    // shows. A group without a colour of its own gets the theme's, which on
    // GTK is not the colour its parent paints, so the input is reset instead.
    const wxColour plain = m_grpInputs->UseBgCol() ? m_grpInputs->GetBackgroundColour() : wxNullColour;
    for (int number = 1; number <= 6; ++number)
    {
        Input(number)->SetInputColour(plain);
        Input(number)->SetInputEnableReadOnly(building && number == 1);
    }
    // Input and output names as the comparison and the settings file give them.
    for (int number = 1; number <= 6; ++number)
        Input(number)->SetInputName(InputName(model, 0, number));
    wxStaticText* const outputs[] = {m_lblOutput1, m_lblOutput2, m_lblOutput3, m_lblOutput4};
    for (int number = 1; number <= 4; ++number)
        outputs[number - 1]->SetLabel(OutputName(model, number));
    if (building)
        m_inputCtrl1->SetInputEnable(true);
    // The vehicles' ignition and armed inputs can be neither switched off nor inverted.
    for (InputCtrl* ignitionOrArmed : {m_inputCtrl1, m_inputCtrl2})
    {
        ignitionOrArmed->ShowInputEnable(building);
        ignitionOrArmed->ShowInputInvert(building);
    }

    ShowAll({m_chkOutputTest1, m_lblOutputTest1, m_chkOutputEnable1, m_lblOutputEnable1,
             m_chkOutputTest2, m_lblOutputTest2, m_chkOutputEnable2, m_lblOutputEnable2,
             m_chkOutputTest3, m_lblOutputTest3, m_chkOutputEnable3, m_lblOutputEnable3},
            true);
    ShowAll({m_inputCtrl5, m_inputCtrl6, m_cmbMode}, building);
    ShowAll({m_inputSabotage1, m_inputSabotage2}, building || xl);
    m_tglInputAnd->Show(!building);
    m_chkOutputState4->SetValue(false);
    ShowAll({m_chkOutputTest4, m_lblOutputTest4, m_chkOutputEnable4, m_lblOutputEnable4}, building);
    ShowAll({m_lblThreshold, m_txtThreshold, m_lblLevelActual, m_txtLevelActual,
             m_btnThresholdSave, m_btnThresholdCancel},
            building || xl);
    m_grpBattery->Show(building || xl);
    // The XL reports its battery voltage but has no test schedule.
    ShowAll({m_rbBatteryDisabled, m_lblBatteryDisabled, m_rbBatteryDaily, m_lblBatteryDaily,
             m_rbBatteryWeekly, m_lblBatteryWeekly, m_rbBatteryMonthly, m_lblBatteryMonthly,
             m_rbBatteryArmed, m_lblBatteryArmed, m_cmbBatteryHour, m_cmbBatteryWeekDay,
             m_cmbBatteryDay, m_bmpBatteryWarning, m_lblBatteryNote, m_btnBatteryManualTest},
            !xl);
    m_grpRadio->Show(model == Com::DevicePellomarix);
    m_grpService->Show(building || xl);
}

void SettingsPage::ShowMode(char mode)
{
    const std::vector<ModeInputView> views = ModeInputViews(mode);
    for (size_t i = 0; i < views.size() && i < 6; ++i)
    {
        const ModeInputView& view = views[i];
        InputCtrl* const input = Input(static_cast<int>(i) + 1);
        input->SetInputName(view.name);
        if (view.colourGroup >= 0)
            input->SetInputColour(InputGroups[view.colourGroup]);
        switch (view.enable)
        {
        case EnableRule::Forced:
            input->SetInputEnable(true);
            input->SetInputEnableReadOnly(true);
            break;
        case EnableRule::On:
            input->SetInputEnable(true);
            input->SetInputEnableReadOnly(false);
            break;
        case EnableRule::Editable:
            input->SetInputEnableReadOnly(false);
            break;
        case EnableRule::Unchanged:
            break;
        }
    }
}
