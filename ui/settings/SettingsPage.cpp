/*
 * Joins the Settings page's three sides: the event table sends the controls' events to the
 * editors, the Reports table sends the device's lines to the read-back handlers, and the
 * constructor connects the editors to the shared save path. Keys and TakeLine read the same table,
 * so a key that is announced also has a handler. The rest adapts the page to its surroundings: the
 * model that arrived, whether work is allowed, the width on offer and the idle pass. The controls
 * must be built before any of this touches them.
 */
#include "ui/settings/SettingsPage.h"

#include "link/ResponseKeys.h"
#include "settings/SettingSaves.h"
#include "ui/controls/GroupColumns.h"
#include "ui/controls/InputCtrl.h"
#include "ui/controls/LayoutTree.h"
#include "ui/controls/PageIdle.h"
#include "ui/preferences/InterfaceLanguage.h"
#include "ui/settings/SettingsIds.h"

// Entries match on event type and id. The output ids are computed as first id plus 0 to 3, so
// those four must stay consecutive and unused by others. Enter in a buffered field and its save
// button lead to the same handler. EVT_TEXT also fires when code calls SetValue, but not
// ChangeValue, so filling a field without it counting as typing needs ChangeValue.
wxBEGIN_EVENT_TABLE(SettingsPage, wxScrolledWindow)
    EVT_COMBOBOX_DROPDOWN(ID_BATTERY_HOUR, SettingsPage::OnBatteryHourDropDown)
    EVT_COMBOBOX_CLOSEUP(ID_BATTERY_HOUR, SettingsPage::OnBatteryHourCloseUp)
    EVT_COMBOBOX_DROPDOWN(ID_BATTERY_WEEKDAY, SettingsPage::OnBatteryWeekDayDropDown)
    EVT_COMBOBOX_CLOSEUP(ID_BATTERY_WEEKDAY, SettingsPage::OnBatteryWeekDayCloseUp)
    EVT_COMBOBOX_DROPDOWN(ID_BATTERY_DAY, SettingsPage::OnBatteryDayDropDown)
    EVT_COMBOBOX_CLOSEUP(ID_BATTERY_DAY, SettingsPage::OnBatteryDayCloseUp)
    EVT_COMBOBOX_DROPDOWN(ID_MODE, SettingsPage::OnModeConfDropDown)
    EVT_COMBOBOX_CLOSEUP(ID_MODE, SettingsPage::OnModeConfCloseUp)
    // Settings editors
    EVT_CHECKBOX(ID_INPUT_ENABLE, SettingsPage::OnConfChanged)
    EVT_CHECKBOX(ID_INPUT_INVERT, SettingsPage::OnConfChanged)
    EVT_CHECKBOX(ID_RTC_INSTALLED, SettingsPage::OnConfChanged)
    EVT_CHECKBOX(ID_LEVEL_WHEN_ARMED, SettingsPage::OnConfChanged)
    EVT_CHECKBOX(ID_RADIO_STOPS_FOG, SettingsPage::OnConfChanged)
    EVT_CHECKBOX(ID_DISARM_STOPS_FOG, SettingsPage::OnConfChanged)
    EVT_TOGGLEBUTTON(ID_INPUT_AND, SettingsPage::OnConfChanged)
    EVT_CHECKBOX(ID_OUTPUT_ENABLE_1, SettingsPage::OnConfChanged)
    EVT_CHECKBOX(ID_OUTPUT_ENABLE_1 + 1, SettingsPage::OnConfChanged)
    EVT_CHECKBOX(ID_OUTPUT_ENABLE_1 + 2, SettingsPage::OnConfChanged)
    EVT_CHECKBOX(ID_OUTPUT_ENABLE_1 + 3, SettingsPage::OnConfChanged)
    EVT_CHECKBOX(ID_OUTPUT3_INVERT, SettingsPage::OnConfChanged)
    EVT_CHECKBOX(ID_RADIO_INSTALLED, SettingsPage::OnRadioEnableClick)
    EVT_COMBOBOX(ID_MODE, SettingsPage::OnModeConfChange)
    EVT_CHECKBOX(ID_OUTPUT_TEST_1, SettingsPage::OnSetO1)
    EVT_CHECKBOX(ID_OUTPUT_TEST_1 + 1, SettingsPage::OnSetO2)
    EVT_CHECKBOX(ID_OUTPUT_TEST_1 + 2, SettingsPage::OnSetO3)
    EVT_CHECKBOX(ID_OUTPUT_TEST_1 + 3, SettingsPage::OnSetO4)
    EVT_TOGGLEBUTTON(ID_TEST_BUTTON, SettingsPage::OnTBEnableClick)
    EVT_TEXT(ID_DELAY, SettingsPage::OnInputDelayTextChange)
    EVT_TEXT_ENTER(ID_DELAY, SettingsPage::OnDelaySaveClick)
    EVT_BUTTON(ID_DELAY_SAVE, SettingsPage::OnDelaySaveClick)
    EVT_BUTTON(ID_DELAY_CANCEL, SettingsPage::OnDelayCancelClick)
    EVT_TEXT(ID_SEQUENCE, SettingsPage::OnInputSeqTextChange)
    EVT_TEXT_ENTER(ID_SEQUENCE, SettingsPage::OnSeqSaveClick)
    EVT_BUTTON(ID_SEQUENCE_SAVE, SettingsPage::OnSeqSaveClick)
    EVT_BUTTON(ID_SEQUENCE_CANCEL, SettingsPage::OnSeqCancelClick)
    EVT_TEXT(ID_THRESHOLD, SettingsPage::OnInputThresholdTextChange)
    EVT_TEXT_ENTER(ID_THRESHOLD, SettingsPage::OnFluidSaveClick)
    EVT_BUTTON(ID_THRESHOLD_SAVE, SettingsPage::OnFluidSaveClick)
    EVT_BUTTON(ID_THRESHOLD_CANCEL, SettingsPage::OnFluidCancelClick)
    EVT_BUTTON(ID_SET_DATE_TIME, SettingsPage::OnSetDateTimeClick)
    EVT_BUTTON(ID_RESET_ERROR, SettingsPage::OnResetErrorClick)
    EVT_BUTTON(ID_SERVICE_FINISHED, SettingsPage::OnServiceFinishedClick)
    // Battery test schedule
    EVT_RADIOBUTTON(ID_BATTERY_DISABLED, SettingsPage::OnBatteryDisableClick)
    EVT_RADIOBUTTON(ID_BATTERY_DAILY, SettingsPage::OnBatteryDailyClick)
    EVT_RADIOBUTTON(ID_BATTERY_WEEKLY, SettingsPage::OnBatteryWeeklyClick)
    EVT_RADIOBUTTON(ID_BATTERY_MONTHLY, SettingsPage::OnBatteryMonthlyClick)
    EVT_RADIOBUTTON(ID_BATTERY_ARMED, SettingsPage::OnBatteryArmedClick)
    EVT_COMBOBOX(ID_BATTERY_HOUR, SettingsPage::OnBatteryConfChange)
    EVT_COMBOBOX(ID_BATTERY_WEEKDAY, SettingsPage::OnBatteryConfChange)
    EVT_COMBOBOX(ID_BATTERY_DAY, SettingsPage::OnBatteryConfChange)
    EVT_BUTTON(ID_BATTERY_MANUAL_TEST, SettingsPage::OnBatteryManualTestClick)
wxEND_EVENT_TABLE()

SettingsPage::SettingsPage(wxBookCtrlBase* notebook, Com& com, SettingSaves& saves)
    : wxScrolledWindow(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL),
      m_com(&com), m_saves(saves)
{
    // The computer's time serves as the starting value until another moment is stored.
    m_deviceDateTime = wxDateTime::Now();
    // Chosen once, from the language in use when the page is built.
    m_clockFormat = MomentFormatFor(InterfaceLanguageInUse());
    notebook->AddPage(this, _("Settings"), true);
    // Has to come before the naming and the noteResized hooks: both the names and Relayout depend
    // on what it builds.
    BuildPage();
    NameUnlabelledControls();
    // An acknowledgement of a chain nobody started here continues the
    // editors' chain, with the fields as they read when it comes.
    m_saves.ServeEditors([this](SettingId setting) { return EditorValue(setting); });
    // Like the callback above, this one holds a bare this, so m_saves must not call either once
    // the page is gone.
    m_saves.OnChainEnd([this](RequestKind chain) { SaveChainEnded(chain); });
    for (BufferedFields* editor : m_editors)
        editor->noteResized = [this] { Relayout(); };
}

// Defined here because the header only forward-declares GroupColumns, and the unique_ptr needs the
// complete type to delete it.
SettingsPage::~SettingsPage() = default;

// The entries hold member function pointers, bound to no particular page, so a single table can
// serve every instance; TakeLine supplies the object.
const std::vector<SettingsPage::Report>& SettingsPage::Reports()
{
    // Built by the lambda on the first call and constant from then on, so the returned reference
    // stays valid.
    static const std::vector<Report> reports = [] {
        std::vector<Report> list{
            {RespRI, &SettingsPage::HandleInputStates},
            {RespRO, &SettingsPage::HandleOutputStates},
            {RespRE, &SettingsPage::HandleFaults},
            {RespRF, &SettingsPage::HandleFluidLevel},
            {RespSD, &SettingsPage::HandleClockWritten},
            {RespRD, &SettingsPage::HandleDeviceClock},
            {RespRC, &SettingsPage::HandleConfigWord},
            {RespRB, &SettingsPage::HandleBatteryRecord},
            {RespRT, &SettingsPage::HandleTestButton},
            {RespRG, &SettingsPage::HandleThreshold},
            {RespRZ, &SettingsPage::HandleDelay},
            {RespRY, &SettingsPage::HandleDelay},
            {RespRM, &SettingsPage::HandleMode},
        };
        // Counts to kSequenceKeyCount rather than kSequenceValues, so the device's tenth value,
        // which has no field, is taken as well. One handler serves all these keys and has only the
        // line to tell which value came.
        for (int n = 0; n < kSequenceKeyCount; ++n)
            list.push_back({SequenceReportKey(n), &SettingsPage::HandleSequenceValue});
        return list;
    }();
    return reports;
}

std::vector<int> SettingsPage::Keys() const
{
    std::vector<int> keys;
    for (const Report& report : Reports())
        keys.push_back(report.key);
    return keys;
}

// The first entry with the line's key wins, so a second entry for the same key would never run. A
// line whose key is not in the table is dropped silently.
void SettingsPage::TakeLine(const DeviceLine& line)
{
    for (const Report& report : Reports())
        if (report.key == line.key)
            return (this->*report.handle)(line);
}

// The view is applied first because the names are taken from the labels it sets. Whether this is
// the first arrival is ignored: each one applies the view again.
void SettingsPage::DeviceCame(DeviceType model, const wxString& identification, bool)
{
    ApplyModelView(model, identification);
    NameUnlabelledControls(); // the output labels follow the model
}

// With typing pending in the threshold and delay fields, the result is the delay's caption, then
// the threshold's, whichever was typed first. It is empty when nothing is pending.
wxArrayString SettingsPage::TypingNotSaved() const
{
    wxArrayString typing;
    for (const BufferedFields* editor : m_editors)
        if (editor->HoldsTypingNotSaved())
            typing.Add(editor->Caption());
    return typing;
}

// Only otherWork decides; the connected flag is not looked at, so handlers that need an open link
// have to check for it themselves. Disabling the page blocks its children without changing their
// own enabled state, so a control that was switched off individually stays off when the page comes
// back.
void SettingsPage::AllowWork(bool, bool otherWork)
{
    Enable(otherWork);
}

// The order matters: the columns are arranged for the page's width first, then FitInside derives
// the scrollable area from the result, and only then are the nested windows laid out and redrawn.
void SettingsPage::Relayout()
{
    m_groupColumns->FitWidth(WidthForGroups(GetSize().x));
    FitInside();
    LayoutTree(this);
    Refresh();
}

// Numbers count from 1, so 1 gives m_inputCtrl1 and 6 gives m_inputCtrl6; 0 or 7 gives null. The
// two sabotage inputs are not reachable this way.
InputCtrl* SettingsPage::Input(int number) const
{
    InputCtrl* const inputs[] = {m_inputCtrl1, m_inputCtrl2, m_inputCtrl3,
                                 m_inputCtrl4, m_inputCtrl5, m_inputCtrl6};
    return number >= 1 && number <= 6 ? inputs[number - 1] : nullptr;
}

// When the page may not take the pass, the && skips the base call, and with it the walk through
// all the page's children. The false returned then asks for no further idle events.
bool SettingsPage::SendIdleEvents(wxIdleEvent& event)
{
    return PageTakesIdlePass(*this) && wxScrolledWindow::SendIdleEvents(event);
}
