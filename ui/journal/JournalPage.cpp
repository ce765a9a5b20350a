#include "ui/journal/JournalPage.h"

#include "link/ResponseKeys.h"
#include "ui/controls/AccessibleName.h"
#include "ui/controls/LayoutTree.h"
#include "ui/controls/PageIdle.h"
#include "ui/journal/Journal.h"
#include "ui/journal/JournalIds.h"
#include "ui/preferences/InterfaceLanguage.h"

#include <wx/settings.h>
#include <wx/sizer.h>

namespace
{
constexpr int kIconWidth = 32;
constexpr int kDateWidth = 90; // "10.12.2026" with room to spare
constexpr int kTimeWidth = 80;
constexpr int kDescriptionWidth = 300;
} // namespace

wxBEGIN_EVENT_TABLE(JournalPage, wxPanel)
    EVT_BUTTON(ID_JOURNAL_RELOAD, JournalPage::OnJournalReloadClick)
    EVT_BUTTON(ID_JOURNAL_CLEAR_TEMP, JournalPage::OnJournalClearTempClick)
    EVT_BUTTON(ID_JOURNAL_SAVE, JournalPage::OnJournalSaveClick)
wxEND_EVENT_TABLE()

JournalPage::JournalPage(wxBookCtrlBase* notebook, Com& com, std::function<void()> journalArrived,
                         std::function<void(const wxString&)> showStatus)
    : wxPanel(notebook), m_com(com), m_journalArrived(std::move(journalArrived)),
      m_showStatus(std::move(showStatus))
{
    notebook->AddPage(this, _("Journal"), false);
    wxBoxSizer* pageSizer = new wxBoxSizer(wxVERTICAL);
    pageSizer->Add(BuildFilterRow(), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 6);
    m_lblJournalFile = new wxStaticText(this, wxID_ANY, wxEmptyString);
    m_lblJournalFile->Hide();
    pageSizer->Add(m_lblJournalFile, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 6);
    m_dvJournal = new wxDataViewCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxDV_ROW_LINES);
    pageSizer->Add(m_dvJournal, 1, wxEXPAND | wxALL, 6);
    pageSizer->Add(BuildUnreadHint(), 1, wxEXPAND | wxALL, 6);

    wxBoxSizer* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    m_gaugeJournal = new wxGauge(this, wxID_ANY, 100);
    buttonRow->Add(m_gaugeJournal, 1, wxEXPAND | wxRIGHT, 6);
    buttonRow->Add(new wxButton(this, ID_JOURNAL_CLEAR_TEMP, _("clear temporary entries")), 0);
    m_btnJournalOpen = new wxButton(this, wxID_ANY, _("Open..."));
    m_btnJournalOpen->Bind(wxEVT_BUTTON, &JournalPage::OnJournalOpenClick, this);
    buttonRow->Add(m_btnJournalOpen, 0);
    buttonRow->Add(new wxButton(this, ID_JOURNAL_SAVE, _("save")), 0);
    buttonRow->Add(new wxButton(this, ID_JOURNAL_RELOAD, _("reload")), 0);
    pageSizer->Add(buttonRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    SetSizer(pageSizer);
    pageSizer->SetSizeHints(this);

    BuildList();
    NameControls();
    ShowJournalState();
}

JournalPage::~JournalPage()
{
    m_journal->DecRef();
}

void JournalPage::BuildList()
{
    // The page keeps one reference to the model, the view takes the other.
    m_journal = new Journal;
    m_journal->SetMomentFormat(MomentFormatFor(InterfaceLanguageInUse()));
    m_dvJournal->AssociateModel(m_journal);

    // Clicking a header does not sort and columns cannot be reordered: the
    // list keeps the device's order, oldest first. Widths in device-independent
    // pixels, so that the dates still fit at 150 % scaling.
    const int flags = wxDATAVIEW_COL_RESIZABLE;
    m_dvJournal->AppendColumn(new wxDataViewColumn(
        wxEmptyString, new wxDataViewIconTextRenderer("wxDataViewIconText", wxDATAVIEW_CELL_ACTIVATABLE),
        0, FromDIP(kIconWidth), wxALIGN_CENTER, flags));
    m_dvJournal->AppendColumn(new wxDataViewColumn(
        _("Date"), new wxDataViewTextRenderer("string", wxDATAVIEW_CELL_ACTIVATABLE), 1,
        FromDIP(kDateWidth), wxALIGN_CENTER, flags));
    m_dvJournal->AppendColumn(new wxDataViewColumn(
        _("Time"), new wxDataViewTextRenderer("string", wxDATAVIEW_CELL_ACTIVATABLE), 2,
        FromDIP(kTimeWidth), wxALIGN_CENTER, flags));
    // A set width, wide enough for every description: with the default width
    // GTK measures all rows of a journal before it draws it, half a second
    // for five thousand entries. The last column takes the spare width anyway.
    m_dvJournal->AppendColumn(new wxDataViewColumn(
        _("Description"), new wxDataViewTextRenderer("string", wxDATAVIEW_CELL_ACTIVATABLE), 3,
        FromDIP(kDescriptionWidth), wxALIGN_NOT, flags));
}

// A switch per entry type, the search over the descriptions and the counts.
wxSizer* JournalPage::BuildFilterRow()
{
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    m_chkJournalInfo = new wxCheckBox(this, wxID_ANY, _("Information"));
    m_chkJournalWarnings = new wxCheckBox(this, wxID_ANY, _("Warnings"));
    m_chkJournalErrors = new wxCheckBox(this, wxID_ANY, _("Errors"));
    for (wxCheckBox* type : {m_chkJournalInfo, m_chkJournalWarnings, m_chkJournalErrors})
    {
        type->SetValue(true);
        type->Bind(wxEVT_CHECKBOX, &JournalPage::OnJournalFilterChanged, this);
        row->Add(type, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    }
    m_txtJournalSearch = new wxTextCtrl(this, wxID_ANY);
    m_txtJournalSearch->SetHint(_("Search the descriptions"));
    m_txtJournalSearch->Bind(wxEVT_TEXT, &JournalPage::OnJournalFilterChanged, this);
    row->Add(m_txtJournalSearch, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    m_lblJournalCounts = new wxStaticText(this, wxID_ANY, wxEmptyString);
    row->Add(m_lblJournalCounts, 0, wxALIGN_CENTER_VERTICAL);
    return row;
}

// In the list's place until a journal is read: an empty list would look like
// an empty journal.
wxWindow* JournalPage::BuildUnreadHint()
{
    auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_THEME);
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

// The buttons carry one word each; a screen reader says which list they act on.
void JournalPage::NameControls()
{
    SetAccessibleName(m_gaugeJournal, _("Journal"));
    SetAccessibleName(m_txtJournalSearch, _("Search the descriptions"));
    const std::pair<int, wxString> buttons[] = {
        {ID_JOURNAL_SAVE, _("save journal")},
        {ID_JOURNAL_RELOAD, _("reload journal")},
        {ID_JOURNAL_CLEAR_TEMP, _("clear temporary journal entries")},
    };
    for (const auto& [id, name] : buttons)
        SetAccessibleName(FindWindow(id), name);
    SetAccessibleName(m_dvJournal, _("Journal entries"));
    SetAccessibleName(m_btnJournalOpen, _("open saved journal"));
}

void JournalPage::TakeLine(const DeviceLine& line)
{
    if (line.key == RespRJ)
        HandleJournal(line.text);
    else if (line.key == RespJT)
        HandleJournalTempCleared();
}

std::vector<int> JournalPage::Keys() const
{
    return {RespRJ, RespJT};
}

void JournalPage::DeviceCame(DeviceType, const wxString&, bool first)
{
    if (!first)
        return;
    // The hint takes the list's place; the journal read before goes with it,
    // so that nothing (a save, the counts) takes it for this device's.
    if (m_journalSource.ShowsDeviceJournal())
        m_journal->Clear();
    m_journalSource.DeviceConnected();
    ShowJournalState();
}

void JournalPage::AllowWork(bool, bool otherWork)
{
    for (int id : {ID_JOURNAL_RELOAD, ID_JOURNAL_CLEAR_TEMP})
        FindWindow(id)->Enable(otherWork);
}

void JournalPage::Relayout()
{
    LayoutTree(this);
    Refresh();
}

bool JournalPage::SendIdleEvents(wxIdleEvent& event)
{
    return PageTakesIdlePass(*this) && wxPanel::SendIdleEvents(event);
}
