#pragma once

#include "device/DeviceLine.h"
#include "device/DeviceSettings.h"
#include "device/RequestWatch.h"
#include "device/SessionOperation.h"
#include "link/Com.h"
#include "link/ResponseKeys.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>
#include <wx/event.h>

// The building model's input 1 is its set/unset input: a connection to it
// asks whether it is armed before its reports are switched on.
bool HasArmedCheck(DeviceType model);

// What a device session tells the program that uses it (the window, the
// command line). Each call comes on the thread that runs the session.
class SessionListener
{
public:
    virtual ~SessionListener() = default;

    // The link to an identified device went: typing and chains meant for it end.
    virtual void DeviceLost() {}
    // The link is down at a tick, before the session forgets the device's
    // record and its writes and tells its operations.
    virtual void LinkDown() {}
    // A line was decoded and noted in the record, before anything else took it.
    virtual void LineNoted(const DeviceLine&) {}
    // A device identified itself; `first` when none was identified before.
    virtual void DeviceIdentified(const DeviceLine& /*identification*/, bool /*first*/) {}
    // The building model said at its connection that it is armed.
    virtual void ArmedAtConnection() {}
    // A write went out (before the watch follows it), or what became of a
    // write changed.
    virtual void WriteSent(const WrittenRequest&) {}
    virtual void WriteProgressed() {}
};

// One device, as both the window and the command line have it: the link
// (`Com`), reopened while it is lost; the device asked who it is until it
// says; the building model's armed check; the device's own reports switched
// on and off as the session's users want them; each line decoded once,
// noted in the record of the device (identification, model, firmware,
// settings) and in the watch over each write's answer, then handed to the
// part that takes its key and to the operations that run. Driven by a
// supervision tick (the window's second, the command line's loop) and by the
// link's lines; it owns no timer of its own.
class DeviceSession : public wxEvtHandler
{
public:
    using Clock = RequestWatch::Clock;

    explicit DeviceSession(SessionListener& listener);
    // Switches the device's reports off and closes the link.
    ~DeviceSession() override;

    Com& Link() { return *m_com; }
    const Com& Link() const { return *m_com; }

    // The part that takes the lines of these keys (one taker a key; the
    // identification and the input states are the session's own first).
    void Route(LineTaker& taker, const std::vector<int>& keys);
    // Runs beside the session for as long as the session lives.
    void Attach(SessionOperation& operation);
    // While this holds, the session does not ask the building model again
    // for its armed check: the device is busy answering something long.
    void PauseArmedCheckWhile(std::function<bool()> busy);
    // Whether a page of the session's user wants the device's reports.
    void PageWantsReportsWhen(std::function<bool()> pageWants);

    // The supervision tick: reopens a lost link, asks the device who it is
    // until it says (and while an operation asks), and asks the building
    // model again for its armed check while that is missing.
    void Tick();

    bool Identified() const { return m_identified; }
    // An identified device went away and none has identified itself since.
    bool ConnectionLost() const { return m_connectionLost; }
    bool ArmedCheckPending() const { return m_armedCheckPending; }
    DeviceType Model() const { return m_com->GetDeviceType(); }
    // Which unit of its model the device is: its USB bridge's serial number,
    // empty while no device is connected or where its bridge has none.
    wxString Serial() const { return m_com->SerialNumber(); }
    // What the device last reported about itself.
    const DeviceSettings& Reported() const { return m_reported; }
    // Back from a firmware update the device may keep other settings: they
    // are awaited anew.
    void ForgetReportedSettings() { m_reported.values = {}; }
    const RequestWatch& Writes() const { return m_watch; }
    // The watch's tick: true when what became of a write changed.
    bool TickWrites(Clock::time_point now);

    // The device reports while a page or a transfer wants it, once the
    // building model's armed check is done. Called when the page shown
    // changed (the page's wish as the predicate says it now).
    void PageChanged();
    void TransferWantsReports(bool wanted);
    bool ReportsWanted() const;
    // After something that stopped the device's reports (a journal sent).
    void ResumeReports();

private:
    friend struct DeviceSessionTestAccess;

    void OnLine(ComEvent& event);
    void OnWritten(const WrittenRequest& request);
    void Identify(const DeviceLine& line);
    // The input states: the armed check, first after a connection. False
    // when the line does not read.
    bool CheckArmed(const DeviceLine& line);
    void LinkLost();
    bool OperationsAskIdentification() const;
    bool ArmedCheckWaits() const;

    SessionListener& m_listener;
    std::unique_ptr<Com> m_com;
    std::array<LineTaker*, RespLast - RespFirst + 1> m_takers{}; // by key
    std::vector<SessionOperation*> m_operations;
    std::vector<std::function<bool()>> m_armedCheckBusy;
    std::function<bool()> m_pageWantsReports;
    DeviceSettings m_reported;
    RequestWatch m_watch;
    bool m_identified = false;
    bool m_armedCheckPending = true;
    bool m_connectionLost = false;
    bool m_transferWantsReports = false;
};
