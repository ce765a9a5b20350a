#pragma once

#include "tools/device/DeviceState.h"
#include "tools/device/FaultInjector.h"
#include "tools/device/JournalWatch.h"
#include "tools/device/LiveDrift.h"
#include "tools/device/LiveEvents.h"
#include "tools/device/RequestHandler.h"
#include "tools/DevsimOptions.h"
#include "tools/LineReader.h"
#include "tools/PacedWriter.h"
#include "tools/PtyPort.h"
#include "tools/RequestLog.h"
#include "tools/SignalPipe.h"
#include "tools/Squawker.h"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace devsim
{

// The simulator's main loop: one device on one pseudo-terminal. It answers
// requests, reports on its own while squawking is on, paces its output,
// restarts after a firmware update, and plays cable pulls on SIGUSR1/SIGUSR2
// until SIGINT or SIGTERM ends it.
class Simulator
{
public:
    Simulator(const DevsimOptions& options, RequestLog& log);

    // Exit status: 0 after a terminating signal, 1 if the port cannot be made.
    int Run(SignalPipe& signals);

private:
    bool PlugIn();
    void Unplug();
    void OnSignal(int signal, SteadyClock::time_point now);
    bool ReadRequests(SteadyClock::time_point now);
    void ServeRequest(const std::string& rawLine, SteadyClock::time_point now);
    void CarryOut(const std::string& rawLine, SteadyClock::time_point now);
    void ServeArrivedRequests(SteadyClock::time_point now);
    void ServeWaitingRequests(SteadyClock::time_point now);
    void SendLine(const std::string& line);
    void SendDueLateAnswers(SteadyClock::time_point now);
    void PullCable(SteadyClock::time_point now);
    void CloseFirmwareUpdate(SteadyClock::time_point now);
    void StepRestart(SteadyClock::time_point now);
    void Squawk(SteadyClock::time_point now);
    void StepLife(SteadyClock::time_point now);
    SteadyClock::time_point NextWakeUp(SteadyClock::time_point now) const;

    DevsimOptions m_options;
    RequestLog& m_log;
    DeviceState m_state;
    RequestHandler m_handler;
    LiveDrift m_drift;
    LiveEvents m_events;
    JournalWatch m_journalWatch;
    PtyPort m_port;
    LineReader m_reader;
    PacedWriter m_writer;
    Squawker m_squawker;
    FaultInjector m_injector;
    // Answers held back by a "late" fault, by when they leave.
    std::multimap<SteadyClock::time_point, std::string> m_lateAnswers;
    // While the device stores a slow packet: when it is done, and the requests
    // that arrived meanwhile, oldest first, served once its answer has left;
    // then while it serves them: the one it has taken up, done at m_busyUntil.
    std::optional<SteadyClock::time_point> m_busyUntil;
    std::deque<std::string> m_waiting;
    std::optional<std::string> m_takenUp;

    // With pacing, requests read from the pseudo-terminal wait here until their
    // last byte would have crossed the 38400 baud line from the tool.
    std::deque<std::pair<SteadyClock::time_point, std::string>> m_arriving;
    SteadyClock::time_point m_incomingFreeAt{};

    bool m_wasSquawking = false;
    bool m_quit = false;
    // While unplugged: when the cable goes back in; nothing means "until SIGUSR2".
    std::optional<SteadyClock::time_point> m_replugAt;
    SteadyClock::time_point m_nextLifeStep;

    // After answering a firmware update's closing request the device stores
    // its firmware for --restart-delay-ms, then restarts, but only once the
    // tool has read what it was sent (an unplug discards what it has not
    // read), or at `deadline` if it never does. It comes back identifying
    // itself with `version`.
    struct PendingRestart
    {
        SteadyClock::time_point nextCheck;
        SteadyClock::time_point deadline;
        std::string version;
        bool identificationLeft = false; // one ID still answered, with the old version
    };
    std::optional<PendingRestart> m_restart;
};

} // namespace devsim
