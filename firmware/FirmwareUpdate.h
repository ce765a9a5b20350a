#pragma once

#include "device/SessionOperation.h"
#include "firmware/FirmwareProgress.h"
#include "firmware/FirmwareTransfer.h"
#include "firmware/RestartWatch.h"

#include <chrono>
#include <wx/event.h>
#include <wx/timer.h>
#include <wx/wfstream.h>

class DeviceSession;

// Identifiers of the update's timers.
enum FirmwareTimerId
{
    ID_FW_TIMER = 6061,
    ID_FW_RESTART_TIMER = 6064,
    ID_FW_LONGEST_RESTART_TIMER = 6065
};

// What an update asks of the program that runs it: the window shows it on
// its Service page, the command line on standard error.
class FirmwareUpdateUser
{
public:
    enum class Tone
    {
        Error,
        Warning,
        Information
    };

    virtual ~FirmwareUpdateUser() = default;
    // The file's header, once the file has been found fit to send.
    virtual void ShowHeader(const wxString& header) = 0;
    // The header's length does not fit the file: whether to send it all the same.
    virtual bool SendDespiteWarning(const wxString& warning) = 0;
    // What the update is doing, in a line that changes a few times a second.
    virtual void ShowProgress(const wxString& text) = 0;
    // How far the packets sent have gone, out of `range`.
    virtual void ShowGauge(int value, int range) = 0;
    // The update started, stopped or ended: what may be started or cancelled changed.
    virtual void StateChanged() = 0;
    // Something the technician must read before going on.
    virtual void Tell(const wxString& text, Tone tone) = 0;
};

// What an update holds while it runs: the open file, the transfer, its
// timers and the watch over the device's restart. Kept apart from the
// update's behaviour so that the window's tests reach it through one accessor.
struct FirmwareUpdateMembers
{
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
    wxString m_versionRunning;  // as the device last identified itself
    wxString m_fwVersionBefore; // when the update started
    std::chrono::steady_clock::time_point m_fwStartedAt;
    std::chrono::steady_clock::time_point m_fwProgressShownAt;
};

// Loading new firmware into the device of a session: the file is checked
// and opened, then FirmwareTransfer decides packet by packet what goes out;
// the update connects it to the file, the link and the timers, holds every
// other write while it runs and the device restarts, and tells what the
// device runs once it is back. Its user shows all of it.
class FirmwareUpdate : public wxEvtHandler, public SessionOperation, private FirmwareUpdateMembers
{
public:
    FirmwareUpdate(DeviceSession& session, FirmwareUpdateUser& user);
    ~FirmwareUpdate() override;

    // Checks the file at `path` and, where it is fit (and the user agrees to
    // a header that does not fit it), sends its first packet. False when the
    // update did not start.
    bool Start(const wxString& path);
    // Stops a running update; what the progress line then says, empty when
    // none was running.
    wxString Cancel();

    // Packets or the closing request are on their way, or wait for the link.
    bool Running() const { return m_fwTransfer.Running(); }
    // An update may start: none runs or the last one stopped.
    bool MayStart() const;
    // The device answered the closing request and has not told the update's
    // ending since.
    bool AwaitsRestart() const { return m_fwRestart.GetState() != RestartWatch::State::Idle; }

    // The answers to a packet (FW) and to the closing request (FR).
    void TakeLine(const DeviceLine& line) override;
    // ...and may have restarted by now: the session asks it who it is.
    bool AsksIdentification() const override { return m_fwRestart.AsksIdentification(); }
    // The link went: a running update pauses; a device restarting after an
    // update is back once it returns. Called on every tick without a link.
    void LinkLost() override;
    // A device of `model` identified itself: a paused update goes on or
    // stops; after an update, the update's last word.
    void DeviceIdentified(DeviceType model, const wxString& identification) override;

    friend FirmwareUpdateMembers& MembersOf(FirmwareUpdate& update);

private:
    void OnPacketTimeout(wxTimerEvent& event);
    void OnRestartTimeElapsed(wxTimerEvent& event);
    void OnLongestRestartElapsed(wxTimerEvent& event);
    void ShowRestartEnding(const RestartWatch::Ending& ending);
    // The transfer stopped by itself: the file is closed and the technician told why.
    void EndStoppedUpdate(DeviceType modelNow);
    // While an update runs and its device restarts, nothing else writes to it.
    void HoldOtherWrites();
    void HandleFirmwareAck(const wxString& value);
    void HandleFirmwareClosed();
    // Carries out what the transfer asks for: a packet read from the file, the
    // closing request, the time-out; then shows the progress.
    void Send(const FirmwareStep& step);
    bool ReadPacket(const FirmwareStep& step, unsigned char* bytes);
    void ShowProgress(bool now);
    void CloseFile();

    DeviceSession& m_session;
    FirmwareUpdateUser& m_user;
};
