#include "ui/frmOptions.h"

#include "journal/Journal.h"
#include "ui/AppIcon.h"
#include "ui/InputCtrl.h"

#include <wx/font.h>
#include <wx/icon.h>
#include <wx/iconbndl.h>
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
    idRow->Add(new wxButton(topPanel, ID_SELECT_LANG, _("Language...")), 0,
               wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
    mainSizer->Add(idRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 6);

    m_com = new Com(this, -1);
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
    m_dvJournal = new wxDataViewCtrl(m_pageJournal, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                     wxDV_ROW_LINES);
    pageSizer->Add(m_dvJournal, 1, wxEXPAND | wxALL, 6);

    wxBoxSizer* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    m_gaugeJournal = new wxGauge(m_pageJournal, wxID_ANY, 100);
    buttonRow->Add(m_gaugeJournal, 1, wxEXPAND | wxRIGHT, 6);
    buttonRow->Add(new wxButton(m_pageJournal, ID_JOURNAL_CLEAR_TEMP, _("clear temporary entries")), 0);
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
