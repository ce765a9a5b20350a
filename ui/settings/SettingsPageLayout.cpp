#include "ui/settings/SettingsPage.h"

#include "ui/controls/FixedTables.h"
#include "ui/controls/GroupBox.h"
#include "ui/controls/GroupColumns.h"
#include "ui/controls/InputCtrl.h"
#include "ui/settings/SettingsIds.h"

#include <wx/artprov.h>
#include <wx/gbsizer.h>
#include <wx/settings.h>
#include <wx/sizer.h>

// Builds the Settings page: twelve group boxes in three columns. Each group
// box is the parent of its controls and lays them out with its own sizer.

namespace
{
constexpr int kGap = 9;
constexpr int kGroupBorder = 6;
constexpr int kModeListMinWidth = 200;
constexpr int kContentFlags = wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL;

// Gaps, borders and fixed widths are given in device-independent pixels, so
// that the page keeps its proportions at any scaling of the screen.
int Dip(int pixels)
{
    return wxWindow::FromDIP(pixels, nullptr);
}

// The box's own sizer in the usual group pattern: one growing column that
// starts with a square spacer; the caller adds the group's content after it.
wxFlexGridSizer* NewGroupSizer(wxStaticBox* box, int leadingSpacer = kGap)
{
    auto* sizer = new wxFlexGridSizer(1, Dip(kGap), Dip(kGap));
    sizer->AddGrowableCol(0, 1);
    sizer->Add(Dip(leadingSpacer), Dip(leadingSpacer));
    box->SetSizer(sizer);
    return sizer;
}

wxGridBagSizer* NewContentGrid(int gap = kGap)
{
    auto* grid = new wxGridBagSizer(Dip(gap), Dip(gap));
    // Rows and columns whose controls a model hides collapse instead of
    // keeping the toolkit's default empty-cell size as a gap.
    grid->SetEmptyCellSize(wxSize(0, 0));
    return grid;
}

wxButton* NewDisabledButton(wxWindow* parent, int id, const wxString& label)
{
    auto* button = new wxButton(parent, id, label);
    button->Disable();
    return button;
}

wxStaticText* NewCaption(wxWindow* parent, const wxString& text)
{
    return new wxStaticText(parent, wxID_ANY, text);
}

// Below a buffered editor's fields, across the grid's columns: its note line
// (what was not taken at the last save, hidden while there is nothing to
// say), then its save and cancel buttons together at the right edge. The
// buttons' row holds nothing else, so that it takes no room where a model
// hides them (a spacer would keep it, and the group's gaps around it, in place).
void AddNoteAndButtons(BufferedFields& editor, wxWindow* box, wxGridBagSizer* grid, int row,
                       int columns, int saveId, int cancelId)
{
    editor.saveButton = NewDisabledButton(box, saveId, _("save"));
    editor.cancelButton = NewDisabledButton(box, cancelId, wxGETTEXT_IN_CONTEXT("discards the typing", "cancel"));
    editor.note = new wxStaticText(box, wxID_ANY, wxEmptyString);
    editor.note->Hide();
    grid->Add(editor.note, wxGBPosition(row, 0), wxGBSpan(1, columns), wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(editor.saveButton, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, Dip(kGap));
    buttons->Add(editor.cancelButton, 0, wxALIGN_CENTER_VERTICAL, 0);
    grid->Add(buttons, wxGBPosition(row + 1, 0), wxGBSpan(1, columns),
              wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
}

struct EditorIds
{
    int fields;
    int save;
    int cancel;
};

// A group that holds one buffered editor alone: its fields one a row, each
// after its caption and before its unit where there is one, then its note
// line and buttons.
wxStaticBox* NewEditorGroup(wxWindow* parent, const wxString& title, BufferedFields& editor,
                            const std::vector<wxString>& captions, const wxString& unit,
                            const EditorIds& ids)
{
    auto* box = new GroupBox(parent, title);
    wxGridBagSizer* grid = NewContentGrid();
    for (int row = 0; row < static_cast<int>(captions.size()); ++row)
    {
        wxStaticText* caption = NewCaption(box, captions[row]);
        wxTextCtrl*& field = editor.fields[row];
        field = new wxTextCtrl(box, ids.fields, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                               wxTE_PROCESS_ENTER);
        grid->Add(caption, wxGBPosition(row, 0), wxDefaultSpan,
                  wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        grid->Add(field, wxGBPosition(row, 1), wxDefaultSpan, wxEXPAND | wxALIGN_CENTER_VERTICAL);
        if (!unit.empty())
            grid->Add(NewCaption(box, unit), wxGBPosition(row, 2), wxDefaultSpan,
                      wxALIGN_CENTER_VERTICAL);
    }
    const int columns = unit.empty() ? 2 : 3;
    AddNoteAndButtons(editor, box, grid, static_cast<int>(captions.size()), columns, ids.save,
                      ids.cancel);
    grid->AddGrowableCol(1);

    NewGroupSizer(box)->Add(grid, 1, kContentFlags, Dip(kGap));
    return box;
}
} // namespace

void SettingsPage::BuildPage()
{
    // The groups sit on one panel that the page scrolls as a whole. GTK moves
    // each of a scrolled window's own children when it scrolls, and every
    // group a model hides (the RTC board's always) would cost a critical
    // message on standard error at each step; a panel with a window of its
    // own is moved without looking inside.
    m_settingsContent = new wxPanel(this);
    wxStaticBox* inputs = BuildInputsGroup();
    wxStaticBox* outputs = BuildOutputsGroup();
    wxStaticBox* delay = BuildDelayGroup();
    wxStaticBox* sequences = BuildSequencesGroup();
    wxStaticBox* faults = BuildFaultsGroup();
    wxStaticBox* dateTime = BuildDateTimeGroup();
    wxStaticBox* radio = BuildRadioGroup();
    // The RTC board group stays out of sight and out of the columns; its check
    // box exists only because the configuration word still carries its bit.
    BuildRtcGroup()->Hide();
    wxStaticBox* testButton = BuildTestButtonGroup();
    wxStaticBox* level = BuildLevelGroup();
    wxStaticBox* battery = BuildBatteryGroup();
    wxStaticBox* service = BuildServiceGroup();

    // What the device says about its state comes first: faults and battery at
    // the top left in every arrangement, then the fluid level, the inputs
    // and the outputs; the settings that are changed now and then follow.
    // Faults, battery and inputs share a column at two columns, so that the
    // widest groups never stand side by side.
    m_groupColumns = std::make_unique<GroupColumns>(
        m_settingsContent,
        std::vector<GroupColumns::Arrangement>{
            {{faults, battery, level, inputs, outputs, dateTime, delay, sequences, radio,
              testButton, service}},
            {{faults, battery, inputs, delay, radio},
             {level, outputs, dateTime, sequences, testButton, service}},
            {{faults, battery, level, service},
             {inputs, outputs},
             {dateTime, delay, sequences, radio, testButton}},
        },
        Dip(kGroupBorder));
    m_groupColumns->FitWidth(WidthForGroups(GetSize().x));

    // A scrolled window must not take its content's size as its minimum, or
    // it would never scroll: the sizer sets the virtual size instead.
    auto* scrolled = new wxBoxSizer(wxVERTICAL);
    scrolled->Add(m_settingsContent, 1, wxEXPAND);
    SetSizer(scrolled);
    FitInside();
    SetScrollRate(Dip(5), Dip(5));
    // The number of columns follows the page's width.
    Bind(wxEVT_SIZE, &SettingsPage::OnPageSize, this);
}

void SettingsPage::OnPageSize(wxSizeEvent& event)
{
    // The scrolled window lays the groups out in its virtual size first and
    // sets that size from the sizer only afterwards: with fewer columns the
    // groups would be squeezed into the old, lower height for a moment, below
    // what GTK can draw. So the new height is set here.
    if (m_groupColumns->FitWidth(WidthForGroups(event.GetSize().x)))
        FitInside();
    event.Skip();
}

int SettingsPage::WidthForGroups(int pageWidth) const
{
    // GTK tells the page's inner size only after the page's own size event,
    // so the groups count on the outer width less a vertical scroll bar,
    // which the page shows whenever the groups are taller than it.
    return pageWidth - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
}

wxStaticBox* SettingsPage::BuildInputsGroup()
{
    m_grpInputs = new GroupBox(m_settingsContent, _("Inputs"));

    InputCtrl** const inputs[] = {&m_inputCtrl1, &m_inputCtrl2, &m_inputCtrl3,
                                  &m_inputCtrl4, &m_inputCtrl5, &m_inputCtrl6};
    for (int i = 0; i < 6; ++i)
    {
        *inputs[i] = new InputCtrl(m_grpInputs, ID_INPUT_1 + i);
        (*inputs[i])->SetInputName(InputName(DeviceTypes::DeviceNone, 0, i + 1));
    }

    m_chkDisarmStopsFog = new wxCheckBox(m_grpInputs, ID_DISARM_STOPS_FOG, wxEmptyString);
    m_tglInputAnd = new wxToggleButton(m_grpInputs, ID_INPUT_AND, OptionCaption(ConfInputsAnd));

    // Neither sabotage switch can be inverted, and the first one cannot be
    // switched off, so those marks are hidden.
    m_inputSabotage1 = new InputCtrl(m_grpInputs, ID_SABOTAGE_1);
    m_inputSabotage1->SetInputName(SabotageName(1));
    m_inputSabotage1->ShowInputEnable(false);
    m_inputSabotage1->ShowInputInvert(false);
    m_inputSabotage2 = new InputCtrl(m_grpInputs, ID_SABOTAGE_2);
    m_inputSabotage2->SetInputName(SabotageName(2));
    m_inputSabotage2->ShowInputInvert(false);

    m_cmbMode = new wxComboBox(m_grpInputs, ID_MODE, wxEmptyString, wxDefaultPosition,
                               wxDefaultSize, ModeChoices.Translated(), wxCB_READONLY);
    m_cmbMode->SetSelection(0);
    // The longest mode's name would make the group as wide as itself; the list
    // spans the width the inputs need, and its drop-down shows every name whole.
    m_cmbMode->SetMinSize(wxSize(Dip(kModeListMinWidth), -1));

    wxStaticText* disarmLabel =
        NewCaption(m_grpInputs, OptionCaption(ConfDisarmStopsFog));

    wxGridBagSizer* grid = NewContentGrid(0);
    for (int i = 0; i < 6; ++i)
        grid->Add(*inputs[i], wxGBPosition(i, 0), wxGBSpan(1, 2), wxEXPAND, 0);
    // The AND toggle combines inputs 3 and 4, so it stands beside both.
    grid->Add(m_tglInputAnd, wxGBPosition(2, 3), wxGBSpan(2, 1), wxEXPAND | wxLEFT | wxBOTTOM,
              Dip(kGroupBorder));
    grid->Add(m_chkDisarmStopsFog, wxGBPosition(6, 0), wxDefaultSpan,
              wxALIGN_CENTER_VERTICAL | wxRIGHT, Dip(kGroupBorder));
    grid->Add(disarmLabel, wxGBPosition(6, 1), wxDefaultSpan, wxLEFT | wxTOP | wxBOTTOM, Dip(3));
    grid->Add(m_inputSabotage1, wxGBPosition(7, 0), wxGBSpan(1, 2), wxEXPAND, 0);
    grid->Add(m_inputSabotage2, wxGBPosition(8, 0), wxGBSpan(1, 2), wxEXPAND, 0);
    grid->AddGrowableCol(1);

    wxFlexGridSizer* sizer = NewGroupSizer(m_grpInputs, kGroupBorder);
    sizer->Add(grid, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, Dip(kGap));
    sizer->Add(m_cmbMode, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM, Dip(kGap));
    return m_grpInputs;
}

wxStaticBox* SettingsPage::BuildOutputsGroup()
{
    auto* box = new GroupBox(m_settingsContent, _("Outputs"));

    struct OutputRow
    {
        wxCheckBox*& state;
        wxCheckBox*& test;
        wxStaticText*& testLabel;
        wxCheckBox*& enable;
        wxStaticText*& enableLabel;
        wxStaticText*& name;
        wxString nameText;
    };
    const OutputRow rows[] = {
        {m_chkOutputState1, m_chkOutputTest1, m_lblOutputTest1, m_chkOutputEnable1,
         m_lblOutputEnable1, m_lblOutput1, OutputName(DeviceTypes::DeviceNone, 1)},
        {m_chkOutputState2, m_chkOutputTest2, m_lblOutputTest2, m_chkOutputEnable2,
         m_lblOutputEnable2, m_lblOutput2, OutputName(DeviceTypes::DeviceNone, 2)},
        {m_chkOutputState3, m_chkOutputTest3, m_lblOutputTest3, m_chkOutputEnable3,
         m_lblOutputEnable3, m_lblOutput3, OutputName(DeviceTypes::DeviceNone, 3)},
        {m_chkOutputState4, m_chkOutputTest4, m_lblOutputTest4, m_chkOutputEnable4,
         m_lblOutputEnable4, m_lblOutput4, OutputName(DeviceTypes::DeviceNone, 4)},
    };

    wxGridBagSizer* grid = NewContentGrid(4);
    const int cellFlags = wxALIGN_CENTER_VERTICAL | wxBOTTOM;
    auto place = [&](wxWindow* control, int row, int column) {
        grid->Add(control, wxGBPosition(row, column), wxDefaultSpan,
                  column == 2 ? cellFlags | wxLEFT : cellFlags, Dip(kGroupBorder));
    };

    for (int n = 0; n < 4; ++n)
    {
        const OutputRow& row = rows[n];
        // The state box mirrors the device's output and is not for clicking.
        row.state = new wxCheckBox(box, wxID_ANY, wxEmptyString);
        row.state->Disable();
        row.test = new wxCheckBox(box, ID_OUTPUT_TEST_1 + n, wxEmptyString);
        row.testLabel = NewCaption(box, _("test"));
        row.enable = new wxCheckBox(box, ID_OUTPUT_ENABLE_1 + n, wxEmptyString);
        row.enableLabel = NewCaption(box, _("enable"));
        row.name = NewCaption(box, wxEmptyString);
        row.name->SetLabel(row.nameText);

        place(row.state, n, 0);
        place(row.name, n, 1);
        place(row.test, n, 2);
        place(row.testLabel, n, 3);
        place(row.enable, n, 4);
        place(row.enableLabel, n, 5);
        if (n == 2)
        {
            // Only output 3 has an invert mark; the model view shows it where
            // the device supports it.
            m_chkOutput3Invert = new wxCheckBox(box, ID_OUTPUT3_INVERT, wxEmptyString);
            m_chkOutput3Invert->Hide();
            m_lblOutput3Invert = NewCaption(box, _("inv."));
            m_lblOutput3Invert->Hide();
            place(m_chkOutput3Invert, n, 6);
            place(m_lblOutput3Invert, n, 7);
        }
    }
    grid->AddGrowableCol(1);
    grid->AddGrowableCol(3);
    grid->AddGrowableCol(5);

    NewGroupSizer(box)->Add(grid, 1, kContentFlags, Dip(kGap));
    return box;
}

wxStaticBox* SettingsPage::BuildDelayGroup()
{
    return NewEditorGroup(m_settingsContent, _("Delay"), m_delayEditor,
                          {_("armed -> trigger"), _("trigger -> fog")}, wxEmptyString,
                          {ID_DELAY, ID_DELAY_SAVE, ID_DELAY_CANCEL});
}

wxStaticBox* SettingsPage::BuildSequencesGroup()
{
    // Fog and pause times alternate, starting and ending with fog.
    std::vector<wxString> captions;
    for (int row = 0; row < kSequenceValues; ++row)
        captions.push_back(row % 2 == 0 ? _("Fog:") : _("Pause:"));
    return NewEditorGroup(m_settingsContent, _("Sequences"), m_seqEditor, captions, _("sec."),
                          {ID_SEQUENCE, ID_SEQUENCE_SAVE, ID_SEQUENCE_CANCEL});
}

wxStaticBox* SettingsPage::BuildFaultsGroup()
{
    auto* box = new GroupBox(m_settingsContent, _("Faults"));

    m_txtFaults = new wxTextCtrl(box, wxID_ANY, _("no errors"), wxDefaultPosition,
                                 wxSize(Dip(100), -1), 0);
    m_btnResetError = new wxButton(box, ID_RESET_ERROR, _("reset error"));

    // The fault text and its reset button share one row.
    auto* sizer = new wxFlexGridSizer(2, Dip(kGap), Dip(kGap));
    sizer->AddGrowableCol(0, 1);
    sizer->Add(Dip(kGap), Dip(kGap));
    sizer->Add(Dip(kGap), Dip(kGap));
    sizer->Add(m_txtFaults, 0, wxEXPAND | wxLEFT | wxTOP | wxBOTTOM, Dip(kGap));
    sizer->Add(m_btnResetError, 0, wxEXPAND | wxRIGHT | wxTOP | wxBOTTOM, Dip(kGap));
    box->SetSizer(sizer);
    return box;
}

wxStaticBox* SettingsPage::BuildDateTimeGroup()
{
    m_grpDateTime = new GroupBox(m_settingsContent, _("Date and Time"));

    wxStaticText* dateCaption = NewCaption(m_grpDateTime, _("Date: "));
    m_txtDate = new wxTextCtrl(m_grpDateTime, ID_DATE_TIME, wxEmptyString);
    wxStaticText* timeCaption = NewCaption(m_grpDateTime, _("Time: "));
    m_txtTime = new wxTextCtrl(m_grpDateTime, ID_DATE_TIME, wxEmptyString);
    m_btnSetDateTime = new wxButton(m_grpDateTime, ID_SET_DATE_TIME, _("set from PC"));

    wxGridBagSizer* grid = NewContentGrid();
    const int captionFlags = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL;
    const int fieldFlags = wxEXPAND | wxALIGN_CENTER_VERTICAL;
    grid->Add(dateCaption, wxGBPosition(0, 0), wxDefaultSpan, captionFlags);
    grid->Add(m_txtDate, wxGBPosition(0, 1), wxDefaultSpan, fieldFlags);
    grid->Add(timeCaption, wxGBPosition(1, 0), wxDefaultSpan, captionFlags);
    grid->Add(m_txtTime, wxGBPosition(1, 1), wxDefaultSpan, fieldFlags);
    grid->Add(m_btnSetDateTime, wxGBPosition(2, 1), wxDefaultSpan,
              wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    grid->AddGrowableCol(1);

    NewGroupSizer(m_grpDateTime)->Add(grid, 1, kContentFlags, Dip(kGap));
    return m_grpDateTime;
}

wxStaticBox* SettingsPage::BuildRadioGroup()
{
    // The group's title is the check box that says whether a radio receiver
    // is fitted; the rest of the group only matters when it is.
    m_chkRadioInstalled = new wxCheckBox(m_settingsContent, ID_RADIO_INSTALLED,
                                         OptionCaption(ConfRadioInstalled));
    m_grpRadio = new GroupBox(m_settingsContent, m_chkRadioInstalled);

    // As wide as its caption: GTK cannot draw a check box narrower than that,
    // and complains on standard error when a narrow column gives it less.
    m_chkRadioStopsFog = new wxCheckBox(m_grpRadio, ID_RADIO_STOPS_FOG,
                                        OptionCaption(ConfRadioStopsFog));
    m_chkRadioStopsFog->Disable();

    NewGroupSizer(m_grpRadio)->Add(m_chkRadioStopsFog, 1, wxEXPAND | wxALL, Dip(kGap));
    return m_grpRadio;
}

wxStaticBox* SettingsPage::BuildRtcGroup()
{
    auto* box = new GroupBox(m_settingsContent, _("RTC-board"));

    m_chkRtcInstalled = new wxCheckBox(box, ID_RTC_INSTALLED, wxEmptyString);
    wxStaticText* caption = NewCaption(box, _("installed"));

    wxGridBagSizer* grid = NewContentGrid();
    grid->Add(m_chkRtcInstalled, wxGBPosition(0, 0), wxDefaultSpan,
              wxALIGN_CENTER_VERTICAL | wxBOTTOM, Dip(kGroupBorder));
    grid->Add(caption, wxGBPosition(0, 1), wxDefaultSpan, wxBOTTOM, Dip(kGroupBorder));
    grid->AddGrowableCol(1);

    NewGroupSizer(box)->Add(grid, 1, kContentFlags, Dip(kGap));
    return box;
}

wxStaticBox* SettingsPage::BuildTestButtonGroup()
{
    auto* box = new GroupBox(m_settingsContent, _("Test button"));

    m_tglTestButton = new wxToggleButton(box, ID_TEST_BUTTON, _("enable"));
    m_tglTestButton->SetValue(false);

    NewGroupSizer(box)->Add(m_tglTestButton, 1, wxEXPAND | wxALL, Dip(kGap));
    return box;
}

wxStaticBox* SettingsPage::BuildLevelGroup()
{
    m_grpLevel = new GroupBox(m_settingsContent, _("Level indicator"));

    m_chkLevelWhenArmed = new wxCheckBox(m_grpLevel, ID_LEVEL_WHEN_ARMED,
                                         OptionCaption(ConfLevelWhenArmed));
    m_chkLevelWhenArmed->Hide();
    m_lblLevelActual = NewCaption(m_grpLevel, _("actual value:"));
    // The measured level is shown, never typed.
    m_txtLevelActual = new wxTextCtrl(m_grpLevel, wxID_ANY, wxEmptyString);
    m_txtLevelActual->Disable();
    m_lblThreshold = NewCaption(m_grpLevel, _("threshold:"));
    m_txtThreshold = new wxTextCtrl(m_grpLevel, ID_THRESHOLD, wxEmptyString, wxDefaultPosition,
                                    wxDefaultSize, wxTE_PROCESS_ENTER);
    wxGridBagSizer* grid = NewContentGrid();
    const int captionFlags = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL;
    const int fieldFlags = wxEXPAND | wxALIGN_CENTER_VERTICAL;
    grid->Add(m_lblThreshold, wxGBPosition(0, 0), wxGBSpan(1, 2), captionFlags);
    grid->Add(m_txtThreshold, wxGBPosition(0, 2), wxDefaultSpan, fieldFlags);
    grid->Add(m_lblLevelActual, wxGBPosition(0, 3), wxDefaultSpan, captionFlags);
    grid->Add(m_txtLevelActual, wxGBPosition(0, 4), wxDefaultSpan, fieldFlags);
    AddNoteAndButtons(m_thresholdEditor, m_grpLevel, grid, 1, 5, ID_THRESHOLD_SAVE, ID_THRESHOLD_CANCEL);
    grid->AddGrowableCol(2);
    grid->AddGrowableCol(4);
    m_gaugeLevel = new wxGauge(m_grpLevel, wxID_ANY, 100, wxDefaultPosition, wxDefaultSize,
                               wxGA_HORIZONTAL);
    m_gaugeLevel->SetRange(100);
    m_gaugeLevel->SetValue(0);

    wxFlexGridSizer* sizer = NewGroupSizer(m_grpLevel);
    sizer->Add(grid, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, Dip(kGap));
    sizer->Add(m_gaugeLevel, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, Dip(kGap));
    sizer->Add(m_chkLevelWhenArmed, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, Dip(kGap));
    return m_grpLevel;
}

wxStaticBox* SettingsPage::BuildBatteryGroup()
{
    m_grpBattery = new GroupBox(m_settingsContent, _("Battery"));

    m_txtBatteryVoltage = new wxTextCtrl(m_grpBattery, wxID_ANY, _("0V"), wxDefaultPosition,
                                         wxSize(Dip(100), -1), 0);

    // The five schedule buttons join one radio group; the labels created
    // between them do not interrupt it.
    auto newOption = [&](wxRadioButton*& button, wxStaticText*& label, int id,
                         const wxString& text) {
        button = new wxRadioButton(m_grpBattery, id, wxEmptyString);
        label = NewCaption(m_grpBattery, text);
    };
    newOption(m_rbBatteryDisabled, m_lblBatteryDisabled, ID_BATTERY_DISABLED,
              ScheduleChoices[BatteryIntervalDisabled]);
    newOption(m_rbBatteryDaily, m_lblBatteryDaily, ID_BATTERY_DAILY, ScheduleChoices[BatteryIntervalDaily]);
    newOption(m_rbBatteryWeekly, m_lblBatteryWeekly, ID_BATTERY_WEEKLY, ScheduleChoices[BatteryIntervalWeekly]);
    newOption(m_rbBatteryMonthly, m_lblBatteryMonthly, ID_BATTERY_MONTHLY,
              ScheduleChoices[BatteryIntervalMonthly]);
    newOption(m_rbBatteryArmed, m_lblBatteryArmed, ID_BATTERY_ARMED,
              ScheduleChoices[BatteryIntervalWhenArmed]);
    // Until the device reports its schedule no option may look chosen. GTK
    // always keeps one button of a group checked, so a hidden last member of
    // the group holds the check instead.
    auto* noScheduleYet = new wxRadioButton(m_grpBattery, wxID_ANY, wxEmptyString);
    noScheduleYet->Hide();
    noScheduleYet->SetValue(true);

    m_cmbBatteryHour = new wxComboBox(m_grpBattery, ID_BATTERY_HOUR, wxEmptyString,
                                      wxDefaultPosition, wxDefaultSize, HourChoices.Translated(), wxCB_READONLY);
    m_cmbBatteryWeekDay = new wxComboBox(m_grpBattery, ID_BATTERY_WEEKDAY, wxEmptyString,
                                         wxDefaultPosition, wxDefaultSize,
                                         WeekDayChoices.Translated(), wxCB_READONLY);
    m_cmbBatteryDay = new wxComboBox(m_grpBattery, ID_BATTERY_DAY, wxEmptyString,
                                     wxDefaultPosition, wxDefaultSize, DayChoices.Translated(), wxCB_READONLY);
    m_btnBatteryManualTest = new wxButton(m_grpBattery, ID_BATTERY_MANUAL_TEST, _("manual test"));
    m_bmpBatteryWarning = new wxStaticBitmap(
        m_grpBattery, wxID_ANY, wxArtProvider::GetBitmapBundle(wxART_WARNING, wxART_OTHER));
    m_lblBatteryNote = new wxStaticText(m_grpBattery, wxID_ANY, BatteryWarnings[1],
                                        wxDefaultPosition, wxDefaultSize,
                                        wxALIGN_CENTRE_HORIZONTAL);

    wxGridBagSizer* grid = NewContentGrid();
    const int cellFlags = wxALIGN_CENTER_VERTICAL | wxBOTTOM;
    const int parameterFlags = wxEXPAND | wxALIGN_CENTER_VERTICAL | wxBOTTOM;
    auto place = [&](wxWindow* control, int row, int column, int flags,
                     const wxGBSpan& span = wxDefaultSpan) {
        grid->Add(control, wxGBPosition(row, column), span, flags, Dip(kGroupBorder));
    };
    place(m_txtBatteryVoltage, 0, 0, wxEXPAND | wxBOTTOM, wxGBSpan(1, 4));
    place(m_rbBatteryDisabled, 1, 0, cellFlags);
    place(m_lblBatteryDisabled, 1, 1, cellFlags);
    // Each schedule has its parameter beside it.
    place(m_rbBatteryDaily, 2, 0, cellFlags);
    place(m_lblBatteryDaily, 2, 1, cellFlags);
    place(m_cmbBatteryHour, 2, 2, parameterFlags);
    place(m_bmpBatteryWarning, 2, 3, wxALIGN_BOTTOM | wxALIGN_CENTER_HORIZONTAL | wxBOTTOM);
    place(m_rbBatteryWeekly, 3, 0, cellFlags);
    place(m_lblBatteryWeekly, 3, 1, cellFlags);
    place(m_cmbBatteryWeekDay, 3, 2, parameterFlags);
    place(m_lblBatteryNote, 3, 3, wxEXPAND | wxBOTTOM, wxGBSpan(2, 1));
    place(m_rbBatteryMonthly, 4, 0, cellFlags);
    place(m_lblBatteryMonthly, 4, 1, cellFlags);
    place(m_cmbBatteryDay, 4, 2, parameterFlags);
    place(m_rbBatteryArmed, 5, 0, cellFlags);
    place(m_lblBatteryArmed, 5, 1, cellFlags);
    place(m_btnBatteryManualTest, 5, 2, parameterFlags);
    grid->AddGrowableCol(1);

    NewGroupSizer(m_grpBattery)->Add(grid, 1, kContentFlags, Dip(kGap));
    return m_grpBattery;
}

wxStaticBox* SettingsPage::BuildServiceGroup()
{
    m_grpService = new GroupBox(m_settingsContent, _("Service"));

    m_btnServiceFinished = new wxButton(m_grpService, ID_SERVICE_FINISHED, _("finished"));

    // Spacers all around keep the button centred in the middle cell.
    auto* sizer = new wxFlexGridSizer(3, Dip(kGap), Dip(kGap));
    sizer->AddGrowableCol(0, 1);
    sizer->AddGrowableCol(2, 1);
    for (int i = 0; i < 4; ++i)
        sizer->Add(Dip(kGap), Dip(kGap));
    sizer->Add(m_btnServiceFinished, 1, wxALIGN_CENTER_VERTICAL | wxALL, Dip(kGap));
    sizer->Add(Dip(kGap), Dip(kGap));
    m_grpService->SetSizer(sizer);
    return m_grpService;
}
