#pragma once

#include "device/DeviceLine.h"
#include "journal/JournalSource.h"
#include "link/Com.h"
#include "ui/controls/DevicePage.h"

#include <functional>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dataview.h>
#include <wx/gauge.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

class Journal;

// What the Journal page holds: the list and its model, the filter, the
// counts and where the list comes from. Kept apart from the page's behaviour
// so that the window's tests reach them through one accessor (MembersOf).
struct JournalPageMembers
{
    wxDataViewCtrl* m_dvJournal = nullptr;
    Journal* m_journal = nullptr; // the page keeps one reference, the view the other
    wxGauge* m_gaugeJournal = nullptr;
    wxCheckBox* m_chkJournalInfo = nullptr;
    wxCheckBox* m_chkJournalWarnings = nullptr;
    wxCheckBox* m_chkJournalErrors = nullptr;
    wxTextCtrl* m_txtJournalSearch = nullptr;
    wxStaticText* m_lblJournalCounts = nullptr;
    wxStaticText* m_lblJournalFile = nullptr;
    wxStaticText* m_lblJournalUnread = nullptr; // on a panel in the list's place
    wxButton* m_btnJournalOpen = nullptr;
    JournalSource m_journalSource;
};

// The Journal page: the device's event journal read into a list, filtered and
// searched, saved as a CSV file, or a saved one opened into the same list.
class JournalPage : public wxPanel, public DevicePage, private JournalPageMembers
{
public:
    // `journalArrived` runs after each journal the device sent, which stops
    // the device's reports while it sends; `showStatus` puts what a command
    // did on the window's status line. Joins the notebook before it builds
    // its controls, as the Settings page does.
    JournalPage(wxBookCtrlBase* notebook, Com& com, std::function<void()> journalArrived,
                std::function<void(const wxString&)> showStatus);
    ~JournalPage() override;

    // The whole journal (RJ) and the answer to clearing its temporary entries (JT).
    std::vector<int> Keys() const override;
    void TakeLine(const DeviceLine& line) override;
    // A device identified itself after none was connected (`first`): nothing
    // of its journal has been read yet, and a journal read before leaves the list.
    void DeviceCame(DeviceType model, const wxString& identification, bool first) override;
    // The buttons that ask the device work only while one is connected and
    // no update holds it; the page stays usable for a saved journal.
    void AllowWork(bool connected, bool otherWork) override;
    void Relayout() override;
    // The device was asked for its journal and is sending it.
    bool AwaitsJournal() const { return m_journalSource.Awaited(); }

    friend JournalPageMembers& MembersOf(JournalPage& page);

    // Only the page on show takes the toolkit's idle pass (PageIdle.h).
    bool SendIdleEvents(wxIdleEvent& event) override;

private:
    wxSizer* BuildFilterRow();
    wxWindow* BuildUnreadHint();
    void BuildList();
    void NameControls();

    void HandleJournal(const wxString& value);
    void HandleJournalTempCleared();
    void AwaitJournal();
    bool ClearTemporaryEntriesConfirmed();
    bool ShowsJournalToSave();
    bool SaveEmptyJournalConfirmed();
    void OnJournalReloadClick(wxCommandEvent& event);
    void OnJournalClearTempClick(wxCommandEvent& event);
    void OnJournalSaveClick(wxCommandEvent& event);
    void OnJournalOpenClick(wxCommandEvent& event);
    void OnJournalFilterChanged(wxCommandEvent& event);
    // The counts, the file's name and, while nothing was read, the hint in
    // place of the list.
    void ShowJournalState();

    Com& m_com;
    std::function<void()> m_journalArrived;
    std::function<void(const wxString&)> m_showStatus;

    wxDECLARE_EVENT_TABLE();
};
