#pragma once

#include "device/DeviceLine.h"
#include "device/DeviceSettings.h"
#include "journal/JournalMomentFormat.h"
#include "link/Com.h"
#include "link/RequestText.h"
#include "link/ResponseKeys.h"
#include "ui/controls/DevicePage.h"
#include "ui/settings/BufferedFields.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>
#include <wx/arrstr.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/datetime.h>
#include <wx/gauge.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

class GroupColumns;
class InputCtrl;
class SettingSaves;

// What the Settings page holds: its controls, the flags that keep the
// device's reports from overwriting what the technician is editing, and the
// values the editors remember. Kept apart from the page's behaviour so that
// the window's tests reach them through one accessor (MembersOf).
struct SettingsPageMembers
{
    wxPanel* m_settingsContent = nullptr; // the groups, scrolled as one
    wxStaticBox* m_grpInputs = nullptr;
    InputCtrl* m_inputCtrl1 = nullptr;
    InputCtrl* m_inputCtrl2 = nullptr;
    InputCtrl* m_inputCtrl3 = nullptr;
    InputCtrl* m_inputCtrl4 = nullptr;
    InputCtrl* m_inputCtrl5 = nullptr;
    InputCtrl* m_inputCtrl6 = nullptr;
    InputCtrl* m_inputSabotage1 = nullptr;
    InputCtrl* m_inputSabotage2 = nullptr;
    wxCheckBox* m_chkDisarmStopsFog = nullptr;
    wxToggleButton* m_tglInputAnd = nullptr;
    wxComboBox* m_cmbMode = nullptr;
    bool m_modeDropDownOpen = false;

    wxCheckBox* m_chkOutputState1 = nullptr;
    wxCheckBox* m_chkOutputState2 = nullptr;
    wxCheckBox* m_chkOutputState3 = nullptr;
    wxCheckBox* m_chkOutputState4 = nullptr;
    wxStaticText* m_lblOutput1 = nullptr;
    wxStaticText* m_lblOutput2 = nullptr;
    wxStaticText* m_lblOutput3 = nullptr;
    wxStaticText* m_lblOutput4 = nullptr;
    wxCheckBox* m_chkOutputTest1 = nullptr;
    wxCheckBox* m_chkOutputTest2 = nullptr;
    wxCheckBox* m_chkOutputTest3 = nullptr;
    wxCheckBox* m_chkOutputTest4 = nullptr;
    wxStaticText* m_lblOutputTest1 = nullptr;
    wxStaticText* m_lblOutputTest2 = nullptr;
    wxStaticText* m_lblOutputTest3 = nullptr;
    wxStaticText* m_lblOutputTest4 = nullptr;
    wxCheckBox* m_chkOutputEnable1 = nullptr;
    wxCheckBox* m_chkOutputEnable2 = nullptr;
    wxCheckBox* m_chkOutputEnable3 = nullptr;
    wxCheckBox* m_chkOutputEnable4 = nullptr;
    wxStaticText* m_lblOutputEnable1 = nullptr;
    wxStaticText* m_lblOutputEnable2 = nullptr;
    wxStaticText* m_lblOutputEnable3 = nullptr;
    wxStaticText* m_lblOutputEnable4 = nullptr;
    wxCheckBox* m_chkOutput3Invert = nullptr;
    wxStaticText* m_lblOutput3Invert = nullptr;

    wxTextCtrl* m_txtFaults = nullptr;
    wxButton* m_btnResetError = nullptr;

    wxStaticBox* m_grpDateTime = nullptr;
    bool m_dateTimeEdited = false;
    wxDateTime m_deviceDateTime;
    // How the device's clock is written: as the journal writes its dates.
    JournalMomentFormat m_clockFormat;
    wxTextCtrl* m_txtDate = nullptr;
    wxTextCtrl* m_txtTime = nullptr;
    wxButton* m_btnSetDateTime = nullptr;

    wxStaticBox* m_grpRadio = nullptr;
    wxCheckBox* m_chkRadioInstalled = nullptr;
    wxCheckBox* m_chkRadioStopsFog = nullptr;
    wxCheckBox* m_chkRtcInstalled = nullptr;
    wxCheckBox* m_chkLevelWhenArmed = nullptr;
    wxToggleButton* m_tglTestButton = nullptr;

    wxStaticBox* m_grpBattery = nullptr;
    wxTextCtrl* m_txtBatteryVoltage = nullptr;
    wxRadioButton* m_rbBatteryDisabled = nullptr;
    wxStaticText* m_lblBatteryDisabled = nullptr;
    wxRadioButton* m_rbBatteryDaily = nullptr;
    wxStaticText* m_lblBatteryDaily = nullptr;
    wxRadioButton* m_rbBatteryWeekly = nullptr;
    wxStaticText* m_lblBatteryWeekly = nullptr;
    wxRadioButton* m_rbBatteryMonthly = nullptr;
    wxStaticText* m_lblBatteryMonthly = nullptr;
    wxRadioButton* m_rbBatteryArmed = nullptr;
    wxStaticText* m_lblBatteryArmed = nullptr;
    wxComboBox* m_cmbBatteryHour = nullptr;
    bool m_batteryHourDropDownOpen = false;
    wxComboBox* m_cmbBatteryWeekDay = nullptr;
    bool m_batteryWeekDayDropDownOpen = false;
    wxComboBox* m_cmbBatteryDay = nullptr;
    bool m_batteryDayDropDownOpen = false;
    wxStaticBitmap* m_bmpBatteryWarning = nullptr;
    wxStaticText* m_lblBatteryNote = nullptr;
    wxButton* m_btnBatteryManualTest = nullptr;
    int m_weekDayCodes[7] = {1, 2, 3, 4, 5, 6, 0};

    wxStaticBox* m_grpLevel = nullptr;
    wxStaticText* m_lblThreshold = nullptr;
    wxTextCtrl* m_txtLevelActual = nullptr;
    wxStaticText* m_lblLevelActual = nullptr;
    wxGauge* m_gaugeLevel = nullptr;

    // The three buffered editors, and the page's names for what each holds.
    BufferedFields m_thresholdEditor{BufferedEditor::Threshold, SettingFluidThreshold, 1, 1,
                                     wxTRANSLATE("threshold")};
    bool& m_thresholdEdited = m_thresholdEditor.edited;
    bool& m_thresholdTypedSinceSave = m_thresholdEditor.typedSinceSave;
    wxTextCtrl*& m_txtThreshold = m_thresholdEditor.fields[0];
    wxButton*& m_btnThresholdSave = m_thresholdEditor.saveButton;
    wxButton*& m_btnThresholdCancel = m_thresholdEditor.cancelButton;
    wxStaticText*& m_lblThresholdNote = m_thresholdEditor.note;
    long long& m_thresholdValue = m_thresholdEditor.kept[0];

    BufferedFields m_delayEditor{BufferedEditor::Delay, SettingDelayArmedTrigger, 2, 2,
                                 wxTRANSLATE("Delay")};
    long long& m_delayArmedTrigger = m_delayEditor.kept[0];
    long long& m_delayTriggerFog = m_delayEditor.kept[1];
    bool& m_delayEdited = m_delayEditor.edited;
    bool& m_delayTypedSinceSave = m_delayEditor.typedSinceSave;
    wxTextCtrl*& m_txtDelayArmedTrigger = m_delayEditor.fields[0];
    wxTextCtrl*& m_txtDelayTriggerFog = m_delayEditor.fields[1];
    wxButton*& m_btnDelaySave = m_delayEditor.saveButton;
    wxButton*& m_btnDelayCancel = m_delayEditor.cancelButton;
    wxStaticText*& m_lblDelayNote = m_delayEditor.note;

    // Fog 1, pause 1, ... fog 5; the device's tenth value has no field.
    BufferedFields m_seqEditor{BufferedEditor::Sequence, SettingSequence1, kSequenceValues,
                               kSequenceKeyCount, wxTRANSLATE("Sequences")};
    std::vector<long long>& m_seqValues = m_seqEditor.kept;
    bool& m_seqEdited = m_seqEditor.edited;
    bool& m_seqTypedSinceSave = m_seqEditor.typedSinceSave;
    wxTextCtrl*& m_txtSeqFog1 = m_seqEditor.fields[0];
    wxTextCtrl*& m_txtSeqPause1 = m_seqEditor.fields[1];
    wxTextCtrl*& m_txtSeqFog2 = m_seqEditor.fields[2];
    wxTextCtrl*& m_txtSeqPause2 = m_seqEditor.fields[3];
    wxTextCtrl*& m_txtSeqFog3 = m_seqEditor.fields[4];
    wxTextCtrl*& m_txtSeqPause3 = m_seqEditor.fields[5];
    wxTextCtrl*& m_txtSeqFog4 = m_seqEditor.fields[6];
    wxTextCtrl*& m_txtSeqPause4 = m_seqEditor.fields[7];
    wxTextCtrl*& m_txtSeqFog5 = m_seqEditor.fields[8];
    wxButton*& m_btnSeqSave = m_seqEditor.saveButton;
    wxButton*& m_btnSeqCancel = m_seqEditor.cancelButton;
    wxStaticText*& m_lblSeqNote = m_seqEditor.note;
    // In the order TypingNotSaved names them.
    const std::array<BufferedFields*, 3> m_editors{&m_delayEditor, &m_seqEditor, &m_thresholdEditor};

    wxStaticBox* m_grpService = nullptr;
    wxButton* m_btnServiceFinished = nullptr;
};

// The Settings page: the device's live state and stored settings, shown as
// it reports them (read-back) and changed through the editors, adapted to
// the model and the building model's operating mode. Settings go to the
// device through the one save path (SettingSaves); output tests, the clock
// and the one-shot buttons straight through the link.
class SettingsPage : public wxScrolledWindow, public DevicePage, private SettingsPageMembers
{
public:
    // Joins the notebook as its shown page before it builds its controls: on
    // GTK a page inserted full of controls costs a measurement of them all.
    SettingsPage(wxBookCtrlBase* notebook, Com& com, SettingSaves& saves);
    ~SettingsPage() override;

    // The live status and the settings' reports (RI, RO, RE, RF, RD, SD, RC,
    // RB, RT, RG, RZ, RY, RM, R0..R9).
    std::vector<int> Keys() const override;
    void TakeLine(const DeviceLine& line) override;
    // The controls, names and captions of the model that identified itself.
    void DeviceCame(DeviceType model, const wxString& identification, bool first) override;
    // The building model's operating mode: its inputs' names, colours and enable marks.
    void ShowMode(char mode);
    // The device has not confirmed the editor's save: its save and cancel
    // buttons come back, to save again or restore the values it remembers.
    void OfferSaveAgain(RequestKind save);
    // The editors holding typing not yet sent to the device, by their captions.
    wxArrayString TypingNotSaved() const;
    // The device went away: its editors' typing and save chains end with it,
    // and the fields show what they remember until the next device reports.
    void DeviceWent() override;
    // Only with a device that no firmware update holds.
    void AllowWork(bool connected, bool otherWork) override;
    // The groups' columns first, as their widths may have changed.
    void Relayout() override;

    friend SettingsPageMembers& MembersOf(SettingsPage& page);

    // Only the page on show takes the toolkit's idle pass (PageIdle.h).
    bool SendIdleEvents(wxIdleEvent& event) override;

private:
    // Construction
    void BuildPage();
    wxStaticBox* BuildInputsGroup();
    wxStaticBox* BuildOutputsGroup();
    wxStaticBox* BuildDelayGroup();
    wxStaticBox* BuildSequencesGroup();
    wxStaticBox* BuildFaultsGroup();
    wxStaticBox* BuildDateTimeGroup();
    wxStaticBox* BuildRadioGroup();
    wxStaticBox* BuildRtcGroup();
    wxStaticBox* BuildTestButtonGroup();
    wxStaticBox* BuildLevelGroup();
    wxStaticBox* BuildBatteryGroup();
    wxStaticBox* BuildServiceGroup();
    void NameUnlabelledControls();
    void OnPageSize(wxSizeEvent& event);
    // The width the groups' columns may take on a page of this width.
    int WidthForGroups(int pageWidth) const;

    // Each line the page takes, with its handler: the one list that both its
    // dispatch and ReportKeys read.
    struct Report
    {
        int key;
        void (SettingsPage::*handle)(const DeviceLine& line);
    };
    static const std::vector<Report>& Reports();

    // Live status
    void HandleInputStates(const DeviceLine& line);
    void HandleOutputStates(const DeviceLine& line);
    void HandleFaults(const DeviceLine& line);
    void HandleFluidLevel(const DeviceLine& line);
    void HandleDeviceClock(const DeviceLine& line);

    // Settings read-back
    void HandleClockWritten(const DeviceLine& line);
    void HandleConfigWord(const DeviceLine& line);
    void HandleBatteryRecord(const DeviceLine& line);
    void HandleSequenceValue(const DeviceLine& line);
    void HandleDelay(const DeviceLine& line);
    void HandleThreshold(const DeviceLine& line);
    void HandleTestButton(const DeviceLine& line);
    void HandleMode(const DeviceLine& line);
    void SaveChainEnded(RequestKind chain);
    void ShowBatterySchedule(long long interval);
    void SetToggleLook(wxToggleButton* button, bool pressed);

    // Model views
    void ApplyModelView(DeviceType model, const wxString& identification);
    void ApplyFirmwareRule(DeviceType model, const wxString& identification);

    // Settings editors
    void OnConfChanged(wxCommandEvent& event);
    void OnRadioEnableClick(wxCommandEvent& event);
    void OnModeConfChange(wxCommandEvent& event);
    void OnModeConfDropDown(wxCommandEvent& event);
    void OnModeConfCloseUp(wxCommandEvent& event);
    void OnSetO1(wxCommandEvent& event);
    void OnSetO2(wxCommandEvent& event);
    void OnSetO3(wxCommandEvent& event);
    void OnSetO4(wxCommandEvent& event);
    void OnTBEnableClick(wxCommandEvent& event);
    void OnInputDelayTextChange(wxCommandEvent& event);
    void OnDelaySaveClick(wxCommandEvent& event);
    void OnDelayCancelClick(wxCommandEvent& event);
    void OnInputSeqTextChange(wxCommandEvent& event);
    void OnSeqSaveClick(wxCommandEvent& event);
    void OnSeqCancelClick(wxCommandEvent& event);
    void OnInputThresholdTextChange(wxCommandEvent& event);
    void OnFluidSaveClick(wxCommandEvent& event);
    void OnFluidCancelClick(wxCommandEvent& event);
    void OnSetDateTimeClick(wxCommandEvent& event);
    void OnResetErrorClick(wxCommandEvent& event);
    void OnServiceFinishedClick(wxCommandEvent& event);
    void OutputTestClicked(int output);
    void SaveEditor(BufferedFields& editor);
    // What the editors send, read from the page as each request goes out.
    long long EditorValue(SettingId setting);
    // The configuration word's settings as the controls hold them.
    ConfFlags FlagsOfControls() const;

    // Battery test schedule
    void OnBatteryDisableClick(wxCommandEvent& event);
    void OnBatteryDailyClick(wxCommandEvent& event);
    void OnBatteryWeeklyClick(wxCommandEvent& event);
    void OnBatteryMonthlyClick(wxCommandEvent& event);
    void OnBatteryArmedClick(wxCommandEvent& event);
    void OnBatteryConfChange(wxCommandEvent& event);
    void OnBatteryHourDropDown(wxCommandEvent& event);
    void OnBatteryHourCloseUp(wxCommandEvent& event);
    void OnBatteryWeekDayDropDown(wxCommandEvent& event);
    void OnBatteryWeekDayCloseUp(wxCommandEvent& event);
    void OnBatteryDayDropDown(wxCommandEvent& event);
    void OnBatteryDayCloseUp(wxCommandEvent& event);
    void OnBatteryManualTestClick(wxCommandEvent& event);
    void ScheduleChosen(BatteryInterval kind);
    void SendBatterySchedule(BatteryInterval kind);
    void ShowScheduleLook(BatteryInterval kind);

    // The indicators of inputs 1..6.
    InputCtrl* Input(int number) const;

    Com* m_com;
    SettingSaves& m_saves;
    std::unique_ptr<GroupColumns> m_groupColumns;

    wxDECLARE_EVENT_TABLE();
};
