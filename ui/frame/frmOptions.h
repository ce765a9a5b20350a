#pragma once

#include "device/DeviceLine.h"
#include "device/DeviceSession.h"
#include "device/RequestWatch.h"
#include "link/Com.h"
#include "settings/OptionChanges.h"
#include "ui/frame/WindowIds.h"
#include "ui/settings/SettingsFileTransfer.h"

#include <memory>
#include <vector>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

class DevicePage;
class NoticeBar;
class JournalPage;
class ServicePage;
class SettingSaves;
class SettingsPage;

// The program's one window: the device's identification, the settings file
// and language buttons on top, a notebook with the Journal, Settings and (in
// service mode) Service pages, and the status line. The frame is a view of
// the device session: it runs the session's supervision tick, tells it which
// part takes which key and whether the page shown wants the device's
// reports, and shows what the session tells it (the identification, the
// armed warning, what became of each write).
class frmOptions : public wxFrame, private SessionListener, private SettingsFileHost
{
public:
    frmOptions(wxEvtHandler* parent, int id, const wxString& title, bool serviceMode,
               const wxString& language);
    ~frmOptions() override;

    // A later start of the program, given the service code, ended and
    // brought this window forward: without the Service page, the window says
    // how to get it.
    void ServiceModeAskedByAnotherStart();

private:
    friend struct frmOptionsTestAccess;

    // Construction
    wxSizer* BuildTopRow(wxWindow* panel);
    wxStatusBar* OnCreateStatusBar(int fields, long style, wxWindowID id,
                                   const wxString& name) override;
    void SetSmallestSize(wxSizer& content);
    void RouteLines();
    void RelayoutPages();

    // Supervision: the tick and the pages' reporting
    void OnComTimerTick(wxTimerEvent& event);
    void OnNotebookPageChanged(wxBookCtrlEvent& event);
    void EnableDeviceControls(bool connected);
    // The top line's state and the notice bar's advice while no device is identified.
    void ShowConnectionHint();

    // What the session tells the window
    void DeviceLost() override;
    void LinkDown() override;
    void LineNoted(const DeviceLine& line) override;
    void DeviceIdentified(const DeviceLine& identification, bool first) override;
    void ArmedAtConnection() override;
    void WriteSent(const WrittenRequest& request) override;
    void WriteProgressed() override;

    // Language
    void OnSelectLangClick(wxCommandEvent& event);

    // Status line: the device, and what became of each write
    void OnStatusTimer(wxTimerEvent& event);
    void StatusTick(RequestWatch::Clock::time_point now);
    void ShowRequestProgress();
    void ShowDeviceOnStatusLine();

    // Settings to a file and back
    void OnSaveSettingsClick(wxCommandEvent& event);
    void OnLoadSettingsClick(wxCommandEvent& event);
    void ShowTransferStatus(const wxString& text) override;
    void KeepTicking() override;
    wxArrayString TypingNotSent() const override;

    // The device session, and its link, which the pages use.
    std::unique_ptr<DeviceSession> m_session;
    Com* m_com = nullptr;
    // The one way settings are written, for the editors and the load alike.
    std::unique_ptr<SettingSaves> m_saves;
    wxTextCtrl* m_txtDeviceId = nullptr;
    NoticeBar* m_connectionNotice = nullptr;
    wxNotebook* m_notebook = nullptr;
    JournalPage* m_pageJournal = nullptr;
    SettingsPage* m_pageSettings = nullptr;
    ServicePage* m_pageService = nullptr;
    // The pages as the frame tells them of the device.
    std::vector<DevicePage*> m_pages;
    wxTimer* m_comTimer = nullptr;
    bool m_serviceMode = false;

    // What the last configuration write changed, named on the status line.
    OptionChanges m_optionChanges;
    wxTimer* m_statusTimer = nullptr; // runs while a write or a settings file waits
    std::unique_ptr<SettingsFileTransfer> m_settingsFiles;

    wxDECLARE_EVENT_TABLE();
};
