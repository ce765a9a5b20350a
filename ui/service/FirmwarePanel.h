#pragma once

#include "device/DeviceLine.h"
#include "device/SessionOperation.h"
#include "firmware/FirmwareProgress.h"
#include "firmware/FirmwareTransfer.h"
#include "firmware/RestartWatch.h"
#include "link/Com.h"
#include "ui/controls/GroupBox.h"

#include <chrono>
#include <wx/button.h>
#include <wx/filepicker.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/wfstream.h>

// What the firmware update holds: its controls, the open file and the
// transfer. Kept apart from the panel's behaviour so that the window's tests
// reach them through one accessor (MembersOf).
struct FirmwarePanelMembers
{
    wxFilePickerCtrl* m_fpFirmware = nullptr;
    wxButton* m_btnFWStart = nullptr;
    wxButton* m_btnFWCancel = nullptr;
    wxGauge* m_gaugeFirmware = nullptr;
    wxStaticText* m_lblFirmwareProgress = nullptr;
    wxFileInputStream* m_fwStream = nullptr;
    wxTimer* m_fwTimer = nullptr;
    FirmwareTransfer m_fwTransfer;
    FirmwareGaugeScale m_fwGaugeScale;
    wxString m_fwPath;
    // After the closing request is answered: how long the device takes to
    // restart, and what it says when it is back.
    wxTimer* m_fwRestartTimer = nullptr;
    wxTimer* m_fwLongestRestartTimer = nullptr;
    RestartWatch m_fwRestart;
    DeviceType m_fwModel = DeviceTypes::DeviceNone; // the update is for
    bool m_fwConnected = false; // a device is connected and identified
    wxString m_versionRunning;   // as the device last identified itself
    wxString m_fwVersionBefore;  // when the update started
    std::chrono::steady_clock::time_point m_fwStartedAt;
    std::chrono::steady_clock::time_point m_fwProgressShownAt;
};

// Loading new firmware into the device, on the Service page: the file is
// checked and opened, then FirmwareTransfer decides packet by packet what
// goes out; the panel connects it to the file, the link, the gauge and the
// buttons, and tells the technician what the device runs once it is back.
class FirmwarePanel : public GroupBox, public SessionOperation, private FirmwarePanelMembers
{
public:
    FirmwarePanel(wxWindow* page, Com& com);
    ~FirmwarePanel() override;

    // The answers to a packet (FW) and to the closing request (FR).
    void TakeLine(const DeviceLine& line) override;
    // Packets or the closing request are on their way, or wait for the link.
    bool UpdateRunning() const { return m_fwTransfer.Running(); }
    // The device answered the closing request and has not told the update's
    // ending since.
    bool AwaitsRestart() const { return m_fwRestart.GetState() != RestartWatch::State::Idle; }
    // ...and may have restarted by now: the supervision asks it who it is.
    bool AsksIdentification() const override { return m_fwRestart.AsksIdentification(); }
    // The link went: a running update pauses; a device restarting after an
    // update is back once it returns. Called on every tick without a link.
    void LinkLost() override;
    // A device of `model` identified itself: a paused update goes on or
    // stops; after an update, the update's last word.
    void DeviceIdentified(DeviceType model, const wxString& identification) override;
    // Whether a device is there to start an update for. "cancel" works
    // whatever the link does.
    void ShowConnected(bool connected);

    friend FirmwarePanelMembers& MembersOf(FirmwarePanel& panel);

private:
    void OnFWUpdateStart(wxCommandEvent& event);
    void OnFWUpdateCancel(wxCommandEvent& event);
    // Ends a running update on the window's side; what the progress line
    // then says, empty when none was running.
    wxString StopUpdate();
    void OnFWUpdateTimeout(wxTimerEvent& event);
    void OnRestartTimeElapsed(wxTimerEvent& event);
    void OnLongestRestartElapsed(wxTimerEvent& event);
    void ShowRestartEnding(const RestartWatch::Ending& ending);
    // The transfer stopped by itself: the file is closed and the technician told why.
    void EndStoppedUpdate(DeviceType modelNow);
    void ShowButtons();
    // While an update runs and its device restarts, nothing else writes to it.
    void HoldOtherWrites();
    void HandleFirmwareAck(const wxString& value);
    void HandleFirmwareClosed();
    // Carries out what the transfer asks for: a packet read from the file, the
    // closing request, the time-out; then shows the progress.
    void FWUpdateSend(const FirmwareStep& step);
    bool ReadFirmwarePacket(const FirmwareStep& step, unsigned char* bytes);
    void ShowFirmwareProgress(bool now);
    void CloseFirmwareFile();

    Com& m_com;

    wxDECLARE_EVENT_TABLE();
};
