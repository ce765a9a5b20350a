// One window serves three models: the model view shows, hides and names the
// controls for the model that identified itself, and the building model's
// operating mode names and colours its inputs.
#include "ui/SettingsPage.h"

#include "editors/FirmwareLocks.h"
#include "monitor/ModeView.h"
#include "monitor/StatusDecoding.h"
#include "ui/FixedTables.h"
#include "ui/InputCtrl.h"

namespace
{
void ShowAll(std::initializer_list<wxWindow*> windows, bool show)
{
    for (wxWindow* window : windows)
        window->Show(show);
}
} // namespace

void SettingsPage::ApplyFirmwareRule(DeviceType model, const wxString& identification)
{
    const FirmwareGeneration generation = ClassifyFirmware(model, identification);
    if (generation == FirmwareGeneration::Unknown)
        return;
    // A settings file loaded into the device keeps to the same locks.
    const FirmwareLocks locks = LocksOf(model, generation);
    if (model == Com::DevicePellomarix)
    {
        const bool locked = locks.KeepsOff(ConfDisarmStopsFog);
        if (locked)
            m_chkDisarmStopsFog->SetValue(false);
        m_chkDisarmStopsFog->Enable(!locked);
        m_txtDelayTriggerFog->Enable(!locks.triggerToFogDelay);
    }
    else if (model == Com::DevicePellomarixXL)
    {
        const bool levelLocked = locks.KeepsOff(ConfLevelWhenArmed);
        m_chkLevelWhenArmed->SetValue(false);
        m_chkLevelWhenArmed->Enable(!levelLocked);
        m_chkLevelWhenArmed->Show(!levelLocked);
        const bool invertLocked = locks.KeepsOff(ConfOutput3Inverted);
        if (invertLocked)
            m_chkOutput3Invert->SetValue(false);
        m_chkOutput3Invert->Show(!invertLocked);
        m_lblOutput3Invert->Show(!invertLocked);
    }
}

void SettingsPage::ApplyModelView(DeviceType model, const wxString& identification)
{
    const bool building = model == Com::DeviceStornavelquin;
    const bool xl = model == Com::DevicePellomarixXL;
    if (!building && !xl && model != Com::DevicePellomarix)
        return;

    if (!building)
    {
        ApplyFirmwareRule(model, identification);
        // No group colour: the input shows whatever the Inputs group shows. A
        // group without a colour of its own gets the theme's, which on GTK is
        // not the colour its parent paints, so the input is reset instead.
        const wxColour plain = m_grpInputs->UseBgCol() ? m_grpInputs->GetBackgroundColour() : wxNullColour;
        const wxString names[] = {_("Input 1: ignition"), _("Input 2: armed"),
                                  _("Input 3: trigger 1 (pos.)"), _("Input 4: trigger 2 (neg.)")};
        InputCtrl* const inputs[] = {m_inputCtrl1, m_inputCtrl2, m_inputCtrl3, m_inputCtrl4};
        for (int i = 0; i < 4; ++i)
        {
            inputs[i]->SetInputName(names[i]);
            inputs[i]->SetInputColour(plain);
        }
        for (InputCtrl* ignitionOrArmed : {m_inputCtrl1, m_inputCtrl2})
        {
            ignitionOrArmed->ShowInputEnable(false);
            ignitionOrArmed->ShowInputInvert(false);
        }
        m_lblOutput1->SetLabel(_("Output 1: ext. device"));
        m_lblOutput2->SetLabel(_("Output 2: ext. status-led"));
        m_lblOutput3->SetLabel(_("Output 3: error"));
        m_lblOutput4->SetLabel(_("Output 4: ground"));
    }
    else
    {
        m_inputCtrl1->SetInputEnable(true);
        m_inputCtrl1->ShowInputEnable(true);
        m_inputCtrl1->SetInputEnableReadOnly(true);
        m_inputCtrl1->ShowInputInvert(true);
        m_inputCtrl1->SetInputName(_("Input 1: set/unset"));
        m_inputCtrl2->ShowInputEnable(true);
        m_inputCtrl2->ShowInputInvert(true);
        m_inputCtrl2->SetInputName(_("Input 2: verification"));
        m_inputCtrl3->SetInputName(_("Input 3: trigger 1"));
        m_inputCtrl4->SetInputName(_("Input 4: trigger 2"));
        m_inputCtrl5->SetInputName(_("Input 5: trigger 3"));
        m_inputCtrl6->SetInputName(_("Input 6: fire alarm"));
        m_lblOutput1->SetLabel(_("Output 1: ready"));
        m_lblOutput2->SetLabel(_("Output 2: active"));
        m_lblOutput3->SetLabel(_("Output 3: tamper"));
        m_lblOutput4->SetLabel(_("Output 4: fault"));
        ShowAll({m_chkOutputTest1, m_lblOutputTest1, m_chkOutputEnable1, m_lblOutputEnable1,
                 m_chkOutputTest2, m_lblOutputTest2, m_chkOutputEnable2, m_lblOutputEnable2,
                 m_chkOutputTest3, m_lblOutputTest3, m_chkOutputEnable3, m_lblOutputEnable3},
                true);
    }

    ShowAll({m_inputCtrl5, m_inputCtrl6, m_cmbMode}, building);
    ShowAll({m_inputSabotage1, m_inputSabotage2}, building || xl);
    m_tglInputAnd->Show(!building);
    m_chkOutputState4->SetValue(false);
    ShowAll({m_chkOutputTest4, m_lblOutputTest4, m_chkOutputEnable4, m_lblOutputEnable4}, building);
    ShowAll({m_lblThreshold, m_txtThreshold, m_lblLevelActual, m_txtLevelActual,
             m_btnThresholdSave, m_btnThresholdCancel},
            building || xl);
    m_grpBattery->Show(building || xl);
    if (xl) // the vehicle model reports its battery voltage but has no test schedule
        ShowAll({m_rbBatteryDisabled, m_lblBatteryDisabled, m_rbBatteryDaily, m_lblBatteryDaily,
                 m_rbBatteryWeekly, m_lblBatteryWeekly, m_rbBatteryMonthly, m_lblBatteryMonthly,
                 m_rbBatteryArmed, m_lblBatteryArmed, m_cmbBatteryHour, m_cmbBatteryWeekDay,
                 m_cmbBatteryDay, m_bmpBatteryWarning, m_lblBatteryNote, m_btnBatteryManualTest},
                false);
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
