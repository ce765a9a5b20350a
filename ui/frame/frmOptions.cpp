#include "ui/frame/frmOptions.h"

#include "settings/SettingSaves.h"
#include "ui/controls/AccessibleName.h"
#include "ui/frame/AppIcon.h"
#include "ui/frame/NoticeBar.h"
#include "ui/frame/StatusLineBar.h"
#include "ui/journal/JournalPage.h"
#include "ui/service/FirmwarePanel.h"
#include "ui/service/ServicePage.h"
#include "ui/settings/SettingsPage.h"

#include <utility>
#include <vector>
#include <wx/button.h>
#include <wx/font.h>
#include <wx/icon.h>
#include <wx/iconbndl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

wxBEGIN_EVENT_TABLE(frmOptions, wxFrame)
    EVT_TIMER(ID_COM_TIMER, frmOptions::OnComTimerTick)
    EVT_NOTEBOOK_PAGE_CHANGED(ID_NOTEBOOK, frmOptions::OnNotebookPageChanged)
    EVT_BUTTON(ID_SELECT_LANG, frmOptions::OnSelectLangClick)
    EVT_TIMER(ID_STATUS_TIMER, frmOptions::OnStatusTimer)
    EVT_BUTTON(ID_SAVE_SETTINGS, frmOptions::OnSaveSettingsClick)
    EVT_BUTTON(ID_LOAD_SETTINGS, frmOptions::OnLoadSettingsClick)
wxEND_EVENT_TABLE()

frmOptions::frmOptions(wxEvtHandler*, int id, const wxString& title, bool serviceMode,
                       const wxString&)
    : wxFrame(nullptr, id, title, wxDefaultPosition, wxSize(500, 500), wxDEFAULT_FRAME_STYLE),
      m_serviceMode(serviceMode)
{
    wxPanel* topPanel = new wxPanel(this);
    wxBoxSizer* mainSizer = new wxBoxSizer(wxVERTICAL);
    // Above everything while no device is there: why, and what to do.
    m_connectionNotice = new NoticeBar(topPanel);
    SetAccessibleName(m_connectionNotice, _("Connection"));
    mainSizer->Add(m_connectionNotice, 0, wxEXPAND);
    mainSizer->Add(BuildTopRow(topPanel), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 6);

    SessionListener& listener = *this;
    m_session = std::make_unique<DeviceSession>(listener);
    m_com = &m_session->Link();
    m_saves = std::make_unique<SettingSaves>(*m_com);
    // The device reports while the Settings page is shown (from the moment
    // the notebook shows it); the building model's armed check waits while
    // the device sends its journal.
    m_session->PageWantsReportsWhen([this] { return m_notebook && m_notebook->GetSelection() == PageSettings; });
    m_session->PauseArmedCheckWhile([this] { return m_pageJournal && m_pageJournal->AwaitsJournal(); });

    m_notebook = new wxNotebook(topPanel, ID_NOTEBOOK, wxDefaultPosition, wxDefaultSize, 0);
    mainSizer->Add(m_notebook, 1, wxEXPAND | wxALL, 6);
    // Each page joins the notebook itself; the window opens on the Settings page.
    m_pageJournal = new JournalPage(
        m_notebook, *m_com, [this] { m_session->ResumeReports(); },
        [this](const wxString& text) { ShowTransferStatus(text); });
    m_pageSettings = new SettingsPage(m_notebook, *m_com, *m_saves);
    m_pageService = new ServicePage(m_notebook, *m_session, m_serviceMode);
    m_pages = {m_pageSettings, m_pageJournal, m_pageService};
    RouteLines();

    // What became of the last write on the left, the device on the right.
    CreateStatusBar(2);
    m_statusTimer = new wxTimer(this, ID_STATUS_TIMER);
    SettingsFileHost& host = *this;
    m_settingsFiles = std::make_unique<SettingsFileTransfer>(this, host, *m_session, *m_saves);
    m_session->Attach(m_pageService->Firmware().Operation());
    m_session->Attach(m_settingsFiles->Operation());

    topPanel->SetSizer(mainSizer);

    if (m_com->IsOpen())
        m_com->RequestIDN();
    m_comTimer = new wxTimer(this, ID_COM_TIMER);
    m_comTimer->Start(1000, wxTIMER_CONTINUOUS);

    Layout();
    SetSmallestSize(*mainSizer);
    // The restored size, where it leaves room for the top row.
    wxSize restored = GetMinSize();
    restored.IncTo(FromDIP(wxSize(500, 500)));
    SetSize(restored);
#ifdef __WXMSW__
    // Every size of the program's icon resource: the title bar's small one
    // and the taskbar's and Alt+Tab's large ones stay sharp at any scaling.
    SetIcons(wxIconBundle("marrowby", nullptr));
#else
    SetIcon(wxIcon(marrowby_icon_xpm));
#endif
    Maximize();
    // Once the window has its width: Windows wraps the notice's text to the
    // width it is given first.
    ShowConnectionHint();
}

frmOptions::~frmOptions()
{
    m_statusTimer->Stop();
    delete m_statusTimer;
    m_comTimer->Stop();
    delete m_comTimer;
    // Switches the device's reports off and closes the link.
    m_session.reset();
    m_com = nullptr;
}

void frmOptions::ServiceModeAskedByAnotherStart()
{
    if (m_serviceMode)
        return; // the Service page is there
    wxMessageDialog notice(this, _("Marrowby is already running, without service mode."), "Marrowby",
                           wxOK | wxICON_INFORMATION);
    notice.SetExtendedMessage(
        _("To use service mode, close Marrowby and start it again with the access code."));
    notice.ShowModal();
}

wxStatusBar* frmOptions::OnCreateStatusBar(int fields, long style, wxWindowID id,
                                           const wxString& name)
{
    auto* bar = new StatusLineBar(this, id, style, name);
    bar->SetFieldsCount(fields);
    return bar;
}

// No smaller than the top row and the pages need, so that no field is ever
// squeezed below its own width, and never larger than a 1024 x 768 screen:
// the Settings page scrolls, and the other pages fit there.
void frmOptions::SetSmallestSize(wxSizer& content)
{
    const wxSize frameAroundContent = GetSize() - GetClientSize();
    wxSize smallest = content.GetMinSize() + frameAroundContent;
    smallest.IncTo(FromDIP(wxSize(300, 300)));
    smallest.DecTo(FromDIP(wxSize(1024, 768)));
    SetMinSize(smallest);
}

// The device's identification, and beside it what concerns the device as a
// whole: its settings to a file and back, and the language.
wxSizer* frmOptions::BuildTopRow(wxWindow* panel)
{
    // A fixed-width face keeps the identification's columns readable; where
    // Courier New is missing, the family picks the system's monospace face.
    const wxFont idFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE).FaceName("Courier New"));
    m_txtDeviceId = new wxTextCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                   wxTE_READONLY | wxTE_RICH);
    m_txtDeviceId->SetFont(idFont);
    SetAccessibleName(m_txtDeviceId, _("Device"));
    // Room for an identification such as the models give; without a width of
    // its own the field would be the first thing a narrow window squeezes.
    m_txtDeviceId->SetMinSize(wxSize(m_txtDeviceId->GetTextExtent("Stornavelquin v. 2.3").x, -1));
    wxBoxSizer* idRow = new wxBoxSizer(wxHORIZONTAL);
    idRow->Add(m_txtDeviceId, 1, wxEXPAND | wxRIGHT, 0);
    idRow->Add(new wxButton(panel, ID_SAVE_SETTINGS, _("Save settings...")), 0,
               wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
    idRow->Add(new wxButton(panel, ID_LOAD_SETTINGS, _("Load settings...")), 0,
               wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
    idRow->Add(new wxButton(panel, ID_SELECT_LANG, _("Language...")), 0,
               wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
    return idRow;
}

// Which part takes the lines of which key. The session notes every line in
// the record of the device first, and takes the identification and the
// input states' armed check itself; a key without a taker (an
// acknowledgement that needs nothing, an unknown key) ends there.
void frmOptions::RouteLines()
{
    for (DevicePage* page : m_pages)
        m_session->Route(*page, page->Keys());
    m_session->Route(*m_saves, SettingSaves::AcknowledgementKeys());
    // The firmware update runs beside the session and takes its answers (FW, FR) among every line.
}

void frmOptions::RelayoutPages()
{
    for (DevicePage* page : m_pages)
        page->Relayout();
}

void frmOptions::OnSaveSettingsClick(wxCommandEvent&)
{
    m_settingsFiles->Save();
}

void frmOptions::OnLoadSettingsClick(wxCommandEvent&)
{
    m_settingsFiles->Load();
}

wxArrayString frmOptions::TypingNotSent() const
{
    return m_pageSettings->TypingNotSaved();
}
