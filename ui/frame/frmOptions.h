#pragma once

#include "device/DeviceLine.h"
#include "device/DeviceSettings.h"
#include "device/RequestWatch.h"
#include "link/Com.h"
#include "link/ResponseKeys.h"
#include "settings/OptionChanges.h"
#include "ui/frame/WindowIds.h"
#include "ui/settings/SettingsFileTransfer.h"

#include <array>
#include <memory>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

class FirmwarePanel;
class NoticeBar;
class JournalPage;
class ServicePage;
class SettingSaves;
class SettingsPage;

// The program's one window: the device's identification, the settings file
// and language buttons on top, a notebook with the Journal, Settings and (in
// service mode) Service pages, and the status line. The frame keeps the link
// and the connection: the supervision tick, the device's identification and
// the armed check. Each line the device sends is noted for the status line
// and the record of the device's settings, then handed to the one part that
// owns its key.
class frmOptions : public wxFrame, private LineTaker, private SettingsFileHost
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

    // Supervision: the tick, the pages' reporting and each line's way
    void OnComTimerTick(wxTimerEvent& event);
    void OnNotebookPageChanged(wxBookCtrlEvent& event);
    void OnComReceive(ComEvent& event);
    void OnComTimeOut(ComEvent& event);
    // The frame's own keys: the identification and the input states.
    void TakeLine(const DeviceLine& line) override;
    void HandleIdentification(const DeviceLine& line);
    // The building model's first input states after a connection: is it armed?
    void HandleInputStates(const DeviceLine& line);
    void EnableDeviceControls(bool connected);
    // The top line's state and the notice bar's advice while no device is identified.
    void ShowConnectionHint();
    // The device reports while the Settings page is shown or a settings file
    // needs its reports, once the building model's armed check is done.
    bool ReportsWanted() const;
    void ResumeReporting();

    // Language
    void OnSelectLangClick(wxCommandEvent& event);

    // Status line: the device, and what became of each write
    void NoteRequestWritten(const WrittenRequest& request);
    void NoteDeviceLine(const DeviceLine& line);
    void OnStatusTimer(wxTimerEvent& event);
    void StatusTick(RequestWatch::Clock::time_point now);
    void ShowRequestProgress();
    void ShowDeviceOnStatusLine();

    // Settings to a file and back
    void OnSaveSettingsClick(wxCommandEvent& event);
    void OnLoadSettingsClick(wxCommandEvent& event);
    void WantReports(bool wanted) override;
    void ShowTransferStatus(const wxString& text) override;
    void KeepTicking() override;
    wxArrayString TypingNotSent() const override;

    Com* m_com = nullptr;
    // The one way settings are written, for the editors and the load alike.
    std::unique_ptr<SettingSaves> m_saves;
    wxTextCtrl* m_txtDeviceId = nullptr;
    NoticeBar* m_connectionNotice = nullptr;
    wxNotebook* m_notebook = nullptr;
    JournalPage* m_pageJournal = nullptr;
    SettingsPage* m_pageSettings = nullptr;
    ServicePage* m_pageService = nullptr;
    FirmwarePanel* m_firmware = nullptr; // on the Service page
    std::array<LineTaker*, RespLast - RespFirst + 1> m_lineTakers{}; // by key
    wxTimer* m_comTimer = nullptr;
    bool m_serviceMode = false;
    bool m_identified = false;
    bool m_armedWarningPending = true;
    bool m_connectionLost = false; // the device went away; cleared when one answers
    bool m_transferWantsReports = false;

    // The settings the device last reported, whatever the fields show.
    DeviceSettings m_deviceSettings;
    RequestWatch m_requestWatch;
    // What the last configuration write changed, named on the status line.
    OptionChanges m_optionChanges;
    wxString m_optionsChanged;
    wxTimer* m_statusTimer = nullptr; // runs while a write or a settings file waits
    std::unique_ptr<SettingsFileTransfer> m_settingsFiles;

    wxDECLARE_EVENT_TABLE();
};
