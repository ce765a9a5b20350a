/*
 * Declares the window through which a connected device is watched and set up, together with the
 * numbers that identify its controls. Input comes from the controls, from timers and from the link
 * to the device: the On... methods take wxWidgets events, while the Handle... methods take the
 * text of one device value or just the news of an acknowledgement. What the fields show is kept
 * apart from what the device last reported, with flags marking fields the user has edited. Writes
 * under way, a settings file being loaded and a firmware transfer each have a state object of
 * their own. The class holds no lock, and wxWidgets expects windows to be used from the main
 * thread.
 */
#pragma once

#include "firmware/FirmwareProgress.h"
#include "firmware/FirmwareTransfer.h"
#include "journal/JournalSource.h"
#include "link/Com.h"
#include "monitor/DeviceSettings.h"
#include "monitor/RequestWatch.h"
#include "monitor/SettingsLoad.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dataview.h>
#include <wx/datetime.h>
#include <wx/filepicker.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/timer.h>
#include <wx/wfstream.h>

#include <chrono>
#include <cstdint>
#include <utility>
#include <vector>

// A forward declaration is enough for InputCtrl and Journal because the header only handles
// pointers to them. A source file that calls their methods or creates them has to include their
// own headers.
class InputCtrl;
class Journal;
// Declared without its enumerators, which suffices for passing it by value. With no type given it
// is stored as int, so the full definition must not name another underlying type or the two
// declarations clash.
enum class BufferedEditor;

// Window identifiers of the main window and its controls.
enum WindowId
{
    // Starts just above the range 4999 to 5999 that wxWidgets keeps for its own identifiers. The
    // numbers do not follow the order of the page groups, so a new control takes the next free
    // number at the end, 6064, rather than one beside its neighbours.
    ID_FRAME = 6000,
    ID_NOTEBOOK = 6001,
    // An unscoped enum puts its names in the global scope. ID_JOURNAL_RELOAD, ID_JOURNAL_SAVE and
    // ID_JOURNAL_CLEAR_TEMP are also enumerators in ui/journal/JournalIds.h, so one source file
    // cannot include both headers.
    ID_SELECT_LANG = 6002,
    ID_JOURNAL_RELOAD = 6003,
    ID_JOURNAL_SAVE = 6004,
    ID_DATE_TIME = 6005,
    ID_SET_DATE_TIME = 6006,
    ID_SAVE_SETTINGS = 6007,
    ID_LOAD_SETTINGS = 6008,
    ID_RTC_INSTALLED = 6009,
    ID_LEVEL_WHEN_ARMED = 6010,
    ID_RADIO_INSTALLED = 6011,
    ID_RADIO_STOPS_FOG = 6012,
    // Only the first input has a name; input n is ID_INPUT_1 + n - 1, so input 4 is 6016. The
    // block ends right before ID_INPUT_ENABLE, so a seventh input would collide with 6019.
    ID_INPUT_1 = 6013, // inputs 1..6: 6013..6018
    ID_INPUT_ENABLE = 6019,
    ID_SABOTAGE_1 = 6020,
    ID_SABOTAGE_2 = 6021,
    ID_INPUT_INVERT = 6022,
    ID_MODE = 6023,
    ID_DISARM_STOPS_FOG = 6024,
    ID_DELAY = 6025,
    ID_DELAY_SAVE = 6026,
    ID_DELAY_CANCEL = 6027,
    ID_SEQUENCE = 6028,
    ID_SEQUENCE_SAVE = 6029,
    ID_SEQUENCE_CANCEL = 6030,
    ID_INPUT_AND = 6031,
    ID_OUTPUT_ENABLE_1 = 6032, // outputs 1..4: 6032..6035
    ID_OUTPUT3_INVERT = 6036,
    // Counted like the inputs: output 3 is 6037 + 2 = 6039. The numbers on both sides, 6036 and
    // 6041, are taken, so the block cannot grow in place.
    ID_OUTPUT_TEST_1 = 6037, // outputs 1..4: 6037..6040
    ID_RESET_ERROR = 6041,
    ID_TEST_BUTTON = 6042,
    // A timer event carries its timer's identifier, and that is how the ticks of several timers
    // with the same owner are told apart. The timer identifiers therefore have to stay distinct.
    ID_COM_TIMER = 6043,
    ID_CLEAR_JOURNAL = 6044,
    ID_JOURNAL_CLEAR_TEMP = 6045,
    ID_HEM_SETPOINT = 6046,
    ID_THRESHOLD = 6047,
    ID_THRESHOLD_SAVE = 6048,
    ID_THRESHOLD_CANCEL = 6049,
    ID_BATTERY_DISABLED = 6050,
    ID_BATTERY_DAILY = 6051,
    ID_BATTERY_WEEKLY = 6052,
    ID_BATTERY_MONTHLY = 6053,
    ID_BATTERY_ARMED = 6054,
    ID_BATTERY_HOUR = 6055,
    ID_BATTERY_WEEKDAY = 6056,
    ID_BATTERY_DAY = 6057,
    ID_BATTERY_MANUAL_TEST = 6058,
    ID_FW_START = 6059,
    ID_FW_CANCEL = 6060,
    ID_FW_TIMER = 6061,
    ID_SERVICE_FINISHED = 6062,
    ID_STATUS_TIMER = 6063
};

enum NotebookPage
{
    // wxNotebook numbers its pages by the order in which they are added, so these values hold only
    // while the pages are added in this order. The Service page comes last, so leaving it out does
    // not shift the other two.
    PageJournal = 0,
    PageSettings = 1,
    PageService = 2
};

// The program's one window: the device's identification on top, and a
// notebook with the Journal, Settings and (in service mode) Service pages.
class frmOptions : public wxFrame
{
public:
    frmOptions(wxEvtHandler* parent, int id, const wxString& title, bool serviceMode,
               const wxString& language);
    // wxWidgets deletes child windows with their parent, but timers, streams and the list model
    // are not windows and are not covered by that.
    ~frmOptions() override;

    void ShowMode(char mode);

private:
    // A struct of this name may reach every private member, so renaming or removing one can break
    // code outside the class.
    friend struct frmOptionsTestAccess;

    // Construction
    void BuildJournalPage();
    // Returns a sizer that belongs to nobody yet. Once added to another sizer it is owned and laid
    // out by that one.
    wxSizer* BuildJournalFilterRow();
    wxWindow* BuildJournalUnreadHint();
    void BuildSettingsPage();
    void BuildServicePage();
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
    void RelayoutPages();
    // The control pointers are null until the pages are built, so this has to come after the
    // Build... methods.
    void NameUnlabelledControls();

    // Polling cycle and dispatch
    void OnComTimerTick(wxTimerEvent& event);
    void OnNotebookPageChanged(wxBookCtrlEvent& event);
    void OnComReceive(wxCommandEvent& event);
    void OnComTimeOut(wxCommandEvent& event);
    void EnableDeviceControls(bool connected);
    void HandleSquawkingAck();
    void SquawkIfSettingsShown();
    void ShowConnectionHint();

    // Identification and live status
    void HandleIdentification(const wxString& value);
    void HandleInputStates(const wxString& value);
    void HandleOutputStates(const wxString& value);
    void HandleFaults(const wxString& value);
    void HandleFluidLevel(const wxString& value);
    void HandleDeviceClock(const wxString& value);
    void ApplyModelView(Com::DeviceType model, const wxString& identification);
    void ApplyFirmwareRule(Com::DeviceType model, const wxString& identification);

    // Settings read-back
    void HandleConfigWord(const wxString& value);
    void HandleBatteryRecord(const wxString& value);
    void HandleSequenceValue(int index, const wxString& value);
    // The acknowledgement brings an index but no value, so what was accepted has to be known from
    // what was sent.
    void HandleSequenceAck(int index);
    void HandleDelay(bool armedToTrigger, const wxString& value);
    void HandleDelayAck();
    void HandleDelayChainEnd();
    void HandleThreshold(const wxString& value);
    void HandleTestButton(const wxString& value);
    void HandleMode(const wxString& value);
    void HandleHemSetpoint(const wxString& value);
    // Takes the interval as a plain number, so unlike the methods that take a BatteryInterval it
    // can be handed a value that matches no enumerator.
    void ShowBatterySchedule(long long interval);
    void SetToggleLook(wxToggleButton* button, bool pressed);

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
    void OnSetHemSetpoint(wxCommandEvent& event);
    void OnSetDateTimeClick(wxCommandEvent& event);
    void OnResetErrorClick(wxCommandEvent& event);
    void OnServiceFinishedClick(wxCommandEvent& event);
    void OutputTestClicked(int output);
    // A field whose text was not taken on save is marked, with the reason in
    // its editor's note line, until a valid value is typed or read back.
    void MarkFieldsNotTaken(BufferedEditor editor);
    // Works from the text event itself, whose event object is the field that was typed in, so one
    // method can serve the fields of several editors.
    void UnmarkIfTaken(const wxCommandEvent& typed);
    void UnmarkField(wxTextCtrl* field);
    void UnmarkFields(BufferedEditor editor);
    void ShowNotTakenNote(BufferedEditor editor);
    // The editor's fields, each with the value the device keeps for it.
    std::vector<std::pair<wxTextCtrl*, long long>> FieldsAndKeptValues(BufferedEditor editor) const;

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
    // Kept apart from SendBatterySchedule, so the look can change without a write to the device.
    void ShowScheduleLook(BatteryInterval kind);

    // Journal
    void HandleJournal(const wxString& value);
    void HandleJournalTempCleared();
    void HandleJournalCleared();
    void AwaitJournal();
    void OnJournalReloadClick(wxCommandEvent& event);
    void OnJournalClearTempClick(wxCommandEvent& event);
    void OnClearJournalClick(wxCommandEvent& event);
    // A modal question keeps processing events while it is open, timer ticks included. The state
    // of the connection seen before the call may no longer hold after it.
    bool ClearJournalConfirmed();
    void OnJournalSaveClick(wxCommandEvent& event);
    void OnJournalOpenClick(wxCommandEvent& event);
    void OnJournalFilterChanged(wxCommandEvent& event);
    // The counts, the file's name and, while nothing was read, the hint in
    // place of the list.
    void ShowJournalState();

    // Firmware update
    void OnFWUpdateStart(wxCommandEvent& event);
    void OnFWUpdateCancel(wxCommandEvent& event);
    void OnFWUpdateTimeout(wxTimerEvent& event);
    // A transfer moves on by answers: the transfer object turns each into a step, and FWUpdateSend
    // carries that step out. After the closing request is answered, m_fwAwaitingRestart bridges
    // the time until the device identifies itself again.
    void HandleFirmwareAck(const wxString& value);
    void HandleFirmwareClosed();
    void ReportFirmwareReturn(const wxString& identification);
    // Carries out what the transfer asks for: a packet read from the file, the
    // closing request, the time-out; then shows the progress.
    void FWUpdateSend(const FirmwareStep& step);
    // The buffer comes without its size, so the caller must provide room for the whole packet the
    // step asks for. Check the result before using the bytes.
    bool ReadFirmwarePacket(const FirmwareStep& step, unsigned char* bytes);
    void ShowFirmwareProgress(bool now);
    void CloseFirmwareFile();

    // Language
    void OnSelectLangClick(wxCommandEvent& event);

    // Status line: the device, and what became of each write
    void NoteRequestWritten(const wxString& text);
    void NoteDeviceLine(int id, const wxString& value);
    void OnStatusTimer(wxTimerEvent& event);
    // The time is passed in instead of being read here, so waiting and time-outs can be stepped
    // with any time point.
    void StatusTick(RequestWatch::Clock::time_point now);
    void ShowRequestProgress();
    void ShowDeviceOnStatusLine();

    // Settings to a file and back
    void OnSaveSettingsClick(wxCommandEvent& event);
    void OnLoadSettingsClick(wxCommandEvent& event);
    void StepSettingsLoad(const SettingsLoad::Action& action);
    bool SendSaveFromFile(RequestKind save);
    void ShowSettingsLoadOutcome();

    Com* m_com = nullptr;
    wxStaticBox* m_grpInputs = nullptr;
    wxTextCtrl* m_txtDeviceId = nullptr;
    wxNotebook* m_notebook = nullptr;
    wxPanel* m_pageJournal = nullptr;
    wxScrolledWindow* m_pageSettings = nullptr;
    wxPanel* m_settingsContent = nullptr; // the Settings page's groups, scrolled as one
    wxPanel* m_pageService = nullptr;
    wxDataViewCtrl* m_dvJournal = nullptr;
    // The model is reference counted: creating it gives one reference, and the view takes another
    // when the model is associated. Release it with DecRef, never with delete, or the view is left
    // with a dangling pointer.
    Journal* m_journal = nullptr;
    wxGauge* m_gaugeJournal = nullptr;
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
    wxComboBox* m_cmbMode = nullptr;
    // The device is polled while the user works, so a mode can arrive while the list is open. This
    // flag lets that case be told apart, so that the selection need not change under the user's
    // hand. The battery combo boxes have flags of the same kind.
    bool m_modeDropDownOpen = false;
    wxStaticBox* m_grpDateTime = nullptr;
    bool m_dateTimeEdited = false;
    // A default wxDateTime is invalid, so test IsValid before formatting it or calculating with
    // it.
    wxDateTime m_deviceDateTime;
    wxTextCtrl* m_txtDate = nullptr;
    wxTextCtrl* m_txtTime = nullptr;
    wxButton* m_btnSetDateTime = nullptr;
    wxTimer* m_comTimer = nullptr;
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
    wxStaticBox* m_grpLevel = nullptr;
    wxTextCtrl* m_txtThreshold = nullptr;
    wxStaticText* m_lblThreshold = nullptr;
    wxTextCtrl* m_txtLevelActual = nullptr;
    wxStaticText* m_lblLevelActual = nullptr;
    wxGauge* m_gaugeLevel = nullptr;
    bool m_thresholdEdited = false;
    wxButton* m_btnThresholdSave = nullptr;
    wxButton* m_btnThresholdCancel = nullptr;
    wxStaticText* m_lblThresholdNote = nullptr;
    // Holds 0 to 255. A larger number must be refused before it is stored, as the conversion wraps
    // silently: 300 would become 300 - 256 = 44.
    std::uint8_t m_thresholdValue = 0;
    std::int64_t m_delayArmedTrigger = 0;
    std::int64_t m_delayTriggerFog = 0;
    bool m_delayEdited = false;
    // Tells text typed after the save from the text being saved. If 30 is saved and 45 is typed
    // before the last answer, the edited flag alone cannot show that 45 was never sent. The
    // sequences have the same pair of flags.
    bool m_delayTypedSinceSave = false; // while its save chain runs
    wxTextCtrl* m_txtDelayArmedTrigger = nullptr;
    wxTextCtrl* m_txtDelayTriggerFog = nullptr;
    wxButton* m_btnDelaySave = nullptr;
    wxButton* m_btnDelayCancel = nullptr;
    wxStaticText* m_lblDelayNote = nullptr;
    // Zero until something is stored. There is one slot more than there are sequence fields, so do
    // not use the array's size as the limit for SequenceField.
    std::int64_t m_seqValues[10] = {};
    bool m_seqEdited = false;
    bool m_seqTypedSinceSave = false;
    wxTextCtrl* m_txtSeqFog1 = nullptr;
    wxTextCtrl* m_txtSeqPause1 = nullptr;
    wxTextCtrl* m_txtSeqFog2 = nullptr;
    wxTextCtrl* m_txtSeqPause2 = nullptr;
    wxTextCtrl* m_txtSeqFog3 = nullptr;
    wxTextCtrl* m_txtSeqPause3 = nullptr;
    wxTextCtrl* m_txtSeqFog4 = nullptr;
    wxTextCtrl* m_txtSeqPause4 = nullptr;
    wxTextCtrl* m_txtSeqFog5 = nullptr;
    wxButton* m_btnSeqSave = nullptr;
    wxButton* m_btnSeqCancel = nullptr;
    wxStaticText* m_lblSeqNote = nullptr;
    wxStaticBox* m_grpService = nullptr;
    wxButton* m_btnServiceFinished = nullptr;
    bool m_serviceMode = false;
    // Setting the field's text from code can raise the same event as typing, so a handler needs a
    // flag like this to tell a value shown from one entered.
    bool m_hemSetpointQuiet = true;
    wxStaticBox* m_grpHem = nullptr;
    wxTextCtrl* m_txtHemSetpoint = nullptr;
    wxButton* m_btnClearJournal = nullptr;
    wxFilePickerCtrl* m_fpFirmware = nullptr;
    wxButton* m_btnFWStart = nullptr;
    wxButton* m_btnFWCancel = nullptr;
    wxGauge* m_gaugeFirmware = nullptr;
    // An open stream keeps the file open until the stream is deleted. Set the pointer back to null
    // then, so that it still tells whether there is a file to read.
    wxFileInputStream* m_fwStream = nullptr;
    wxTimer* m_fwTimer = nullptr;
    wxStaticText* m_lblFirmwareProgress = nullptr;
    FirmwareTransfer m_fwTransfer;
    FirmwareGaugeScale m_fwGaugeScale;
    wxString m_fwPath;
    bool m_fwAwaitingRestart = false; // the device answered the closing request, not yet back
    // A steady clock does not jump when the computer's time is set, so differences stay true
    // during a long transfer. Until assigned, both time points are the clock's epoch, and a
    // difference from them means nothing.
    std::chrono::steady_clock::time_point m_fwStartedAt;
    std::chrono::steady_clock::time_point m_fwProgressShownAt;
    bool m_armedWarningPending = true;
    bool m_identified = false;
    // Not simply the opposite of m_identified: at the start both are false, as no device has been
    // there to lose.
    bool m_connectionLost = false; // the device went away; cleared when one answers
    // Translates a position into a weekday code: position p holds (p + 1) % 7, so position 0 gives
    // 1 and position 6 gives 0. The way back is (code + 6) % 7, or a search: code 3 is at position
    // 2. Never use a code as a position directly.
    int m_weekDayCodes[7] = {1, 2, 3, 4, 5, 6, 0};
    wxCheckBox* m_chkJournalInfo = nullptr;
    wxCheckBox* m_chkJournalWarnings = nullptr;
    wxCheckBox* m_chkJournalErrors = nullptr;
    wxTextCtrl* m_txtJournalSearch = nullptr;
    wxStaticText* m_lblJournalCounts = nullptr;
    wxStaticText* m_lblJournalFile = nullptr;
    wxStaticText* m_lblJournalUnread = nullptr; // on a panel in the list's place
    wxButton* m_btnJournalOpen = nullptr;
    // Remembers what the list stands for, which its rows cannot tell: an empty list may be an
    // empty journal, one not yet read or one still on its way.
    JournalSource m_journalSource;

    // The settings the device last reported, whatever the fields show.
    DeviceSettings m_deviceSettings;
    RequestWatch m_requestWatch;
    wxTimer* m_statusTimer = nullptr; // runs while a write waits for its answer
    SettingsLoad m_settingsLoad;
    // Has the same type as m_deviceSettings, so the compiler does not catch a mix-up: this one
    // holds what is to be written, the other what the device reported. It has to stay unchanged
    // until the load ends, as the saves are sent step by step.
    DeviceSettings m_loadedFile; // the file being loaded

    // The nine sequence fields in index order (fog 1, pause 1, ... fog 5).
    wxTextCtrl* SequenceField(int index) const;
    // The indicators of inputs 1..6.
    InputCtrl* Input(int number) const;

    // Needs a matching wxBEGIN_EVENT_TABLE block in exactly one source file. The macro also
    // changes the access level, so members added after it would no longer be private.
    wxDECLARE_EVENT_TABLE();
};
