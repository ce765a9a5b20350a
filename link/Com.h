#pragma once

#include "link/bridge/BridgeDriver.h"
#include "link/bridge/DeviceType.h"
#include "link/bridge/PortWatch.h"
#include "link/ComEvents.h"
#include "link/ConfigWord.h"
#include "link/ReceiveBuffer.h"
#include "link/RequestKind.h"
#include "link/RequestText.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <wx/datetime.h>
#include <wx/event.h>
#include <wx/hashmap.h>
#include <wx/string.h>
#include <wx/timer.h>

WX_DECLARE_STRING_HASH_MAP(int, cmds);

// The one link to a device: finds it among the attached bridges by its
// description, opens it with the device's line settings, writes requests and
// hands every received line to its owner as a ComReceiveEvent.
class Com : public wxEvtHandler, public DeviceTypes
{
public:
    Com();
    Com(wxEvtHandler* owner, int id);
    ~Com() override;

    // Opens the first attached device whose description names a model.
    bool Open();
    // Whether the last Open failed because the device is attached but another
    // program holds it (another Marrowby's window), rather than for want of one.
    bool FoundDeviceInUse() const { return m_foundInUse; }
    // Whether the bridge knows that no driver for it is installed.
    bool DriverMissing() const;

    // While the device's firmware is being replaced, its packets and the
    // closing request go out alone: every other request but the
    // identification is refused (returns false, writes nothing). Held until
    // released, through unplugs too: a device plugged in meanwhile is asked
    // who it is before anything else.
    void HoldOtherWrites(bool hold) { m_otherWritesHeld = hold; }
    bool OtherWritesHeld() const { return m_otherWritesHeld; }
    void Close();
    bool IsOpen() const { return m_status == kBridgeOk; }
    DeviceType GetDeviceType() const { return m_deviceType; }
    // Whether the link waits for the port's readiness (rather than a tick).
    bool WatchesPort() const { return m_portWatch && m_portWatch->IsWatching(); }

    // Where the open device sits, as the system names its port; empty while
    // none is open or where the bridge names no ports.
    wxString PortName() const;
    // The serial number of the open device's USB bridge, which tells two
    // units of one model apart; empty while none is open (the link went too)
    // or where the bridge has none.
    wxString SerialNumber() const;
    // The bridge chip's latency timer for the open device, in milliseconds
    // (see BridgeLatency); none while no device is open or where the bridge
    // cannot tell. Above kQuickLatencyTimerMs every answer waits for it.
    std::optional<int> LatencyTimerMs() const;
    // Called for every write whose answer is awaited (a setting, a test, the
    // clock, the HEM setpoint), with what it writes, so that what was sent can
    // be followed; requests that only ask, and firmware packets, are not reported.
    void ObserveWrites(std::function<void(const WrittenRequest& request)> observer)
    {
        m_writeObserver = std::move(observer);
    }

    void SetOwner(wxEvtHandler* owner, int id);
    wxEvtHandler* GetOwner() const { return m_owner; }
    int GetId() const { return m_id; }

    // Requests: each returns true only when its text was written.
    bool RequestIDN();
    bool RequestGetInput();
    bool RequestJournal();
    bool RequestSetPoint();
    bool RequestGetDateTime();
    bool CommandReset();
    bool CommandResetError();
    bool CommandClearJournal();
    bool CommandClearTempJournal();
    bool CommandServiceFinished();
    bool CommandSetEnableTB(bool on);
    bool CommandSetSquawking(bool on);
    bool CommandSetOutput(unsigned char output);
    bool CommandSetMode(char mode);
    bool CommandSetDelay(short delay);
    bool CommandSetFogDelay(short delay);
    bool CommandSetSequences(int index, long value);
    bool CommandSetFluidThreshold(unsigned char threshold);
    bool CommandSetHemSetpiont(long setpoint);
    bool CommandSetBatteryInterval(BatteryInterval kind, unsigned char hour, unsigned char weekday,
                                   unsigned char day);
    bool CommandSetDateTime(wxDateTime& when);
    bool CommandSetConf(const ConfFlags& flags);
    bool CommandSendFWPkt(short address, const unsigned char* data, int length);

    // One receive step: reads what is waiting (at most 255 bytes) and hands on
    // at most one line. It runs when the port announces bytes or a failure
    // (PortWatch), or, for a bridge that offers no way to, on a 1 ms tick.
    void OnTimerTimeout(wxTimerEvent& event);

private:
    void ReceiveStep();
    void StartReceiving();
    void StopReceiving();
    void OnWatchdog(wxTimerEvent& event);

    void FillDict();
    // A request, unless other writes are held.
    bool WriteRequest(const wxString& text, std::optional<WrittenRequest> written = std::nullopt);
    bool WriteText(const wxString& text, std::optional<WrittenRequest> written);
    bool WriteBytes(const char* bytes, std::uint32_t length);
    void CloseHandle();
    void DrainReceiveQueue();

    BridgeDriver& m_driver;
    const PortNaming* const m_naming; // the driver's, if it names ports
    const BridgeLatency* const m_latency; // the driver's, if it tells its latency timer
    std::function<void(const WrittenRequest&)> m_writeObserver;
    BridgeHandle m_handle = nullptr;
    std::uint32_t m_status = kBridgeDeviceNotOpened;
    bool m_otherWritesHeld = false;
    wxTimer* m_rxTimer = nullptr;
    // While the port is watched: a slow look at the link between readiness
    // events, so that a device that vanishes without saying so is noticed.
    wxTimer* m_watchdogTimer = nullptr;
    std::unique_ptr<PortWatch> m_portWatch; // lives as long as the link
    ReceiveBuffer m_rxBuffer;
    int m_id = -1;
    wxEvtHandler* m_owner = nullptr;
    cmds m_dict;
    DeviceType m_deviceType = DeviceNone;
    wxString m_serialNumber; // of the device opened last
    bool m_foundInUse = false;

    wxDECLARE_EVENT_TABLE();
};
