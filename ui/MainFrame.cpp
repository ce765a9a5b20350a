#include "ui/frmOptions.h"

#include "journal/Journal.h"
#include "ui/AppIcon.h"
#include "ui/InputCtrl.h"

#include <wx/font.h>
#include <wx/icon.h>
#include <wx/iconbndl.h>
#include <wx/settings.h>
#include <wx/sizer.h>

wxBEGIN_EVENT_TABLE(frmOptions, wxFrame)
    EVT_COMMAND(wxID_ANY, ComReceiveEvent, frmOptions::OnComReceive)
    EVT_COMMAND(wxID_ANY, ComTimeOutEvent, frmOptions::OnComTimeOut)
    EVT_TIMER(ID_COM_TIMER, frmOptions::OnComTimerTick)
    EVT_NOTEBOOK_PAGE_CHANGED(ID_NOTEBOOK, frmOptions::OnNotebookPageChanged)
    EVT_COMBOBOX_DROPDOWN(ID_BATTERY_HOUR, frmOptions::OnBatteryHourDropDown)
    EVT_COMBOBOX_CLOSEUP(ID_BATTERY_HOUR, frmOptions::OnBatteryHourCloseUp)
    EVT_COMBOBOX_DROPDOWN(ID_BATTERY_WEEKDAY, frmOptions::OnBatteryWeekDayDropDown)
    EVT_COMBOBOX_CLOSEUP(ID_BATTERY_WEEKDAY, frmOptions::OnBatteryWeekDayCloseUp)
    EVT_COMBOBOX_DROPDOWN(ID_BATTERY_DAY, frmOptions::OnBatteryDayDropDown)
    EVT_COMBOBOX_CLOSEUP(ID_BATTERY_DAY, frmOptions::OnBatteryDayCloseUp)
    EVT_COMBOBOX_DROPDOWN(ID_MODE, frmOptions::OnModeConfDropDown)
    EVT_COMBOBOX_CLOSEUP(ID_MODE, frmOptions::OnModeConfCloseUp)
    // Settings editors
    EVT_CHECKBOX(ID_INPUT_ENABLE, frmOptions::OnConfChanged)
    EVT_CHECKBOX(ID_INPUT_INVERT, frmOptions::OnConfChanged)
    EVT_CHECKBOX(ID_RTC_INSTALLED, frmOptions::OnConfChanged)
    EVT_CHECKBOX(ID_LEVEL_WHEN_ARMED, frmOptions::OnConfChanged)
    EVT_CHECKBOX(ID_RADIO_STOPS_FOG, frmOptions::OnConfChanged)
    EVT_CHECKBOX(ID_DISARM_STOPS_FOG, frmOptions::OnConfChanged)
    EVT_TOGGLEBUTTON(ID_INPUT_AND, frmOptions::OnConfChanged)
    EVT_CHECKBOX(ID_OUTPUT_ENABLE_1, frmOptions::OnConfChanged)
    EVT_CHECKBOX(ID_OUTPUT_ENABLE_1 + 1, frmOptions::OnConfChanged)
    EVT_CHECKBOX(ID_OUTPUT_ENABLE_1 + 2, frmOptions::OnConfChanged)
    EVT_CHECKBOX(ID_OUTPUT_ENABLE_1 + 3, frmOptions::OnConfChanged)
    EVT_CHECKBOX(ID_OUTPUT3_INVERT, frmOptions::OnConfChanged)
    EVT_CHECKBOX(ID_RADIO_INSTALLED, frmOptions::OnRadioEnableClick)
    EVT_COMBOBOX(ID_MODE, frmOptions::OnModeConfChange)
    EVT_CHECKBOX(ID_OUTPUT_TEST_1, frmOptions::OnSetO1)
    EVT_CHECKBOX(ID_OUTPUT_TEST_1 + 1, frmOptions::OnSetO2)
    EVT_CHECKBOX(ID_OUTPUT_TEST_1 + 2, frmOptions::OnSetO3)
    EVT_CHECKBOX(ID_OUTPUT_TEST_1 + 3, frmOptions::OnSetO4)
    EVT_TOGGLEBUTTON(ID_TEST_BUTTON, frmOptions::OnTBEnableClick)
    EVT_TEXT(ID_DELAY, frmOptions::OnInputDelayTextChange)
    EVT_TEXT_ENTER(ID_DELAY, frmOptions::OnDelaySaveClick)
    EVT_BUTTON(ID_DELAY_SAVE, frmOptions::OnDelaySaveClick)
    EVT_BUTTON(ID_DELAY_CANCEL, frmOptions::OnDelayCancelClick)
    EVT_TEXT(ID_SEQUENCE, frmOptions::OnInputSeqTextChange)
    EVT_TEXT_ENTER(ID_SEQUENCE, frmOptions::OnSeqSaveClick)
    EVT_BUTTON(ID_SEQUENCE_SAVE, frmOptions::OnSeqSaveClick)
    EVT_BUTTON(ID_SEQUENCE_CANCEL, frmOptions::OnSeqCancelClick)
    EVT_TEXT(ID_THRESHOLD, frmOptions::OnInputThresholdTextChange)
    EVT_TEXT_ENTER(ID_THRESHOLD, frmOptions::OnFluidSaveClick)
    EVT_BUTTON(ID_THRESHOLD_SAVE, frmOptions::OnFluidSaveClick)
    EVT_BUTTON(ID_THRESHOLD_CANCEL, frmOptions::OnFluidCancelClick)
    EVT_TEXT_ENTER(ID_HEM_SETPOINT, frmOptions::OnSetHemSetpoint)
    EVT_BUTTON(ID_SET_DATE_TIME, frmOptions::OnSetDateTimeClick)
    EVT_BUTTON(ID_RESET_ERROR, frmOptions::OnResetErrorClick)
    EVT_BUTTON(ID_SERVICE_FINISHED, frmOptions::OnServiceFinishedClick)
    // Battery test schedule
    EVT_RADIOBUTTON(ID_BATTERY_DISABLED, frmOptions::OnBatteryDisableClick)
    EVT_RADIOBUTTON(ID_BATTERY_DAILY, frmOptions::OnBatteryDailyClick)
    EVT_RADIOBUTTON(ID_BATTERY_WEEKLY, frmOptions::OnBatteryWeeklyClick)
    EVT_RADIOBUTTON(ID_BATTERY_MONTHLY, frmOptions::OnBatteryMonthlyClick)
    EVT_RADIOBUTTON(ID_BATTERY_ARMED, frmOptions::OnBatteryArmedClick)
    EVT_COMBOBOX(ID_BATTERY_HOUR, frmOptions::OnBatteryConfChange)
    EVT_COMBOBOX(ID_BATTERY_WEEKDAY, frmOptions::OnBatteryConfChange)
    EVT_COMBOBOX(ID_BATTERY_DAY, frmOptions::OnBatteryConfChange)
    EVT_BUTTON(ID_BATTERY_MANUAL_TEST, frmOptions::OnBatteryManualTestClick)
    // Firmware update
    EVT_BUTTON(ID_FW_START, frmOptions::OnFWUpdateStart)
    EVT_BUTTON(ID_FW_CANCEL, frmOptions::OnFWUpdateCancel)
    EVT_TIMER(ID_FW_TIMER, frmOptions::OnFWUpdateTimeout)
    // Journal
    EVT_BUTTON(ID_JOURNAL_RELOAD, frmOptions::OnJournalReloadClick)
    EVT_BUTTON(ID_JOURNAL_CLEAR_TEMP, frmOptions::OnJournalClearTempClick)
    EVT_BUTTON(ID_CLEAR_JOURNAL, frmOptions::OnClearJournalClick)
    EVT_BUTTON(ID_JOURNAL_SAVE, frmOptions::OnJournalSaveClick)
    // Language
    EVT_BUTTON(ID_SELECT_LANG, frmOptions::OnSelectLangClick)
    // Status line; settings to a file and back
    EVT_TIMER(ID_STATUS_TIMER, frmOptions::OnStatusTimer)
    EVT_BUTTON(ID_SAVE_SETTINGS, frmOptions::OnSaveSettingsClick)
    EVT_BUTTON(ID_LOAD_SETTINGS, frmOptions::OnLoadSettingsClick)
wxEND_EVENT_TABLE()

frmOptions::frmOptions(wxEvtHandler*, int id, const wxString& title, bool serviceMode,
                       const wxString&)
    : wxFrame(nullptr, id, title, wxDefaultPosition, wxSize(500, 500), wxDEFAULT_FRAME_STYLE),
      m_serviceMode(serviceMode)
{
    m_deviceDateTime = wxDateTime::Now();
    // A fixed-width face keeps the identification's columns readable; where
    // Courier New is missing, the family picks the system's monospace face.
    const wxFont idFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE).FaceName("Courier New"));

    wxPanel* topPanel = new wxPanel(this);
    wxBoxSizer* mainSizer = new wxBoxSizer(wxVERTICAL);

    m_txtDeviceId = new wxTextCtrl(topPanel, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                   wxDefaultSize, wxTE_READONLY | wxTE_RICH);
    m_txtDeviceId->SetFont(idFont);
    wxBoxSizer* idRow = new wxBoxSizer(wxHORIZONTAL);
    idRow->Add(m_txtDeviceId, 1, wxEXPAND | wxRIGHT, 0);
    // Beside the device they concern: the settings it reports, to a file and back.
    idRow->Add(new wxButton(topPanel, ID_SAVE_SETTINGS, _("Save settings...")), 0,
               wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
    idRow->Add(new wxButton(topPanel, ID_LOAD_SETTINGS, _("Load settings...")), 0,
               wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
    idRow->Add(new wxButton(topPanel, ID_SELECT_LANG, _("Language...")), 0,
               wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
    mainSizer->Add(idRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 6);

    m_com = new Com(this, -1);
    m_com->ObserveWrites([this](const wxString& text) { NoteRequestWritten(text); });
    m_com->Open(wxEmptyString);

    m_notebook = new wxNotebook(topPanel, ID_NOTEBOOK, wxDefaultPosition, wxDefaultSize, 0);
    mainSizer->Add(m_notebook, 1, wxEXPAND | wxALL, 6);

    BuildJournalPage();

    m_pageSettings = new wxScrolledWindow(m_notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                          wxHSCROLL | wxVSCROLL);
    m_notebook->AddPage(m_pageSettings, _("Settings"), true);
    BuildSettingsPage();

    m_pageService = new wxPanel(m_notebook);
    if (m_serviceMode)
    {
        m_pageService->Show();
        m_notebook->AddPage(m_pageService, _("Service"), false);
    }
    else
        m_pageService->Hide();
    BuildServicePage();

    // What became of the last write on the left, the device on the right.
    CreateStatusBar(2);
    m_statusTimer = new wxTimer(this, ID_STATUS_TIMER);

    mainSizer->SetSizeHints(this);
    topPanel->SetSizer(mainSizer);
    NameUnlabelledControls();

    ShowConnectionHint();
    if (m_com->IsOpen())
        m_com->RequestIDN();
    m_comTimer = new wxTimer(this, ID_COM_TIMER);
    m_comTimer->Start(1000, wxTIMER_CONTINUOUS);

    Layout();
    SetMinSize(wxSize(300, 300));
    SetSize(wxSize(500, 500));
#ifdef __WXMSW__
    // Every size of the program's icon resource: the title bar's small one
    // and the taskbar's and Alt+Tab's large ones stay sharp at any scaling.
    SetIcons(wxIconBundle("marrowby", nullptr));
#else
    SetIcon(wxIcon(marrowby_icon_xpm));
#endif
    Maximize();
}

frmOptions::~frmOptions()
{
    m_com->ObserveWrites(nullptr);
    m_statusTimer->Stop();
    delete m_statusTimer;
    m_com->CommandSetSquawking(false);
    m_comTimer->Stop();
    delete m_comTimer;
    if (m_fwTimer)
        m_fwTimer->Stop();
    delete m_fwTimer;
    CloseFirmwareFile();
    delete m_com;
    m_com = nullptr;
    m_journal->DecRef();
}

namespace
{
constexpr int kDescriptionWidth = 300;
} // namespace

void frmOptions::BuildJournalPage()
{
    m_pageJournal = new wxPanel(m_notebook);
    m_notebook->AddPage(m_pageJournal, _("Journal"), false);

    wxBoxSizer* pageSizer = new wxBoxSizer(wxVERTICAL);
    pageSizer->Add(BuildJournalFilterRow(), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 6);
    m_lblJournalFile = new wxStaticText(m_pageJournal, wxID_ANY, wxEmptyString);
    m_lblJournalFile->Hide();
    pageSizer->Add(m_lblJournalFile, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 6);
    m_dvJournal = new wxDataViewCtrl(m_pageJournal, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                     wxDV_ROW_LINES);
    pageSizer->Add(m_dvJournal, 1, wxEXPAND | wxALL, 6);
    pageSizer->Add(BuildJournalUnreadHint(), 1, wxEXPAND | wxALL, 6);

    wxBoxSizer* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    m_gaugeJournal = new wxGauge(m_pageJournal, wxID_ANY, 100);
    buttonRow->Add(m_gaugeJournal, 1, wxEXPAND | wxRIGHT, 6);
    buttonRow->Add(new wxButton(m_pageJournal, ID_JOURNAL_CLEAR_TEMP, _("clear temporary entries")), 0);
    m_btnJournalOpen = new wxButton(m_pageJournal, wxID_ANY, _("Open..."));
    m_btnJournalOpen->Bind(wxEVT_BUTTON, &frmOptions::OnJournalOpenClick, this);
    buttonRow->Add(m_btnJournalOpen, 0);
    buttonRow->Add(new wxButton(m_pageJournal, ID_JOURNAL_SAVE, _("save")), 0);
    buttonRow->Add(new wxButton(m_pageJournal, ID_JOURNAL_RELOAD, _("reload")), 0);
    pageSizer->Add(buttonRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    m_pageJournal->SetSizer(pageSizer);
    pageSizer->SetSizeHints(m_pageJournal);

    // The window keeps one reference to the model, the view takes the other.
    m_journal = new Journal;
    m_dvJournal->AssociateModel(m_journal);

    // Clicking a header does not sort and columns cannot be reordered: the
    // list keeps the device's order, oldest first.
    const int flags = wxDATAVIEW_COL_RESIZABLE;
    m_dvJournal->AppendColumn(new wxDataViewColumn(
        wxEmptyString, new wxDataViewIconTextRenderer("wxDataViewIconText", wxDATAVIEW_CELL_ACTIVATABLE),
        0, 32, wxALIGN_CENTER, flags));
    m_dvJournal->AppendColumn(new wxDataViewColumn(
        _("Date"), new wxDataViewTextRenderer("string", wxDATAVIEW_CELL_ACTIVATABLE), 1, 80,
        wxALIGN_CENTER, flags));
    m_dvJournal->AppendColumn(new wxDataViewColumn(
        _("Time"), new wxDataViewTextRenderer("string", wxDATAVIEW_CELL_ACTIVATABLE), 2, 80,
        wxALIGN_CENTER, flags));
    // A set width, wide enough for every description: with the default width
    // GTK measures all rows of a journal before it draws it, half a second
    // for five thousand entries. The last column takes the spare width anyway.
    m_dvJournal->AppendColumn(new wxDataViewColumn(
        _("Description"), new wxDataViewTextRenderer("string", wxDATAVIEW_CELL_ACTIVATABLE), 3,
        kDescriptionWidth, wxALIGN_NOT, flags));
    ShowJournalState();
}

// A switch per entry type, the search over the descriptions and the counts.
wxSizer* frmOptions::BuildJournalFilterRow()
{
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    m_chkJournalInfo = new wxCheckBox(m_pageJournal, wxID_ANY, _("Information"));
    m_chkJournalWarnings = new wxCheckBox(m_pageJournal, wxID_ANY, _("Warnings"));
    m_chkJournalErrors = new wxCheckBox(m_pageJournal, wxID_ANY, _("Errors"));
    for (wxCheckBox* type : {m_chkJournalInfo, m_chkJournalWarnings, m_chkJournalErrors})
    {
        type->SetValue(true);
        type->Bind(wxEVT_CHECKBOX, &frmOptions::OnJournalFilterChanged, this);
        row->Add(type, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    }
    m_txtJournalSearch = new wxTextCtrl(m_pageJournal, wxID_ANY);
    m_txtJournalSearch->SetHint(_("Search the descriptions"));
    m_txtJournalSearch->Bind(wxEVT_TEXT, &frmOptions::OnJournalFilterChanged, this);
    row->Add(m_txtJournalSearch, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    m_lblJournalCounts = new wxStaticText(m_pageJournal, wxID_ANY, wxEmptyString);
    row->Add(m_lblJournalCounts, 0, wxALIGN_CENTER_VERTICAL);
    return row;
}

// In the list's place until a journal is read: an empty list would look like
// an empty journal.
wxWindow* frmOptions::BuildJournalUnreadHint()
{
    auto* panel = new wxPanel(m_pageJournal, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxBORDER_THEME);
    panel->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX));
    m_lblJournalUnread = new wxStaticText(
        panel, wxID_ANY,
        wxString::Format(_("The journal has not been read yet.\nPress \"%s\" to read it from the "
                           "device, or \"%s\" to show a journal saved before."),
                         _("reload"), _("Open...")),
        wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    m_lblJournalUnread->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOXTEXT));
    wxBoxSizer* centred = new wxBoxSizer(wxVERTICAL);
    centred->AddStretchSpacer();
    centred->Add(m_lblJournalUnread, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 12);
    centred->AddStretchSpacer();
    panel->SetSizer(centred);
    return panel;
}

wxTextCtrl* frmOptions::SequenceField(int index) const
{
    wxTextCtrl* const fields[] = {m_txtSeqFog1, m_txtSeqPause1, m_txtSeqFog2,
                                  m_txtSeqPause2, m_txtSeqFog3, m_txtSeqPause3,
                                  m_txtSeqFog4, m_txtSeqPause4, m_txtSeqFog5};
    return index >= 0 && index < 9 ? fields[index] : nullptr;
}

InputCtrl* frmOptions::Input(int number) const
{
    InputCtrl* const inputs[] = {m_inputCtrl1, m_inputCtrl2, m_inputCtrl3,
                                 m_inputCtrl4, m_inputCtrl5, m_inputCtrl6};
    return number >= 1 && number <= 6 ? inputs[number - 1] : nullptr;
}

namespace
{
// Group boxes and input indicators carry sizers of their own, which a page's
// Layout does not redo when only their contents were shown or hidden.
void LayoutTree(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
        LayoutTree(child);
    if (window->GetSizer())
        window->Layout();
}
} // namespace

void frmOptions::RelayoutPages()
{
    m_pageSettings->FitInside();
    for (wxWindow* page : {static_cast<wxWindow*>(m_pageJournal),
                           static_cast<wxWindow*>(m_pageSettings),
                           static_cast<wxWindow*>(m_pageService)})
    {
        LayoutTree(page);
        page->Refresh();
    }
}
