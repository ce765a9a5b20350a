#include "tools/Simulator.h"

#include "tools/device/JournalHistory.h"
#include "tools/device/StatusReport.h"
#include "tools/WholeFile.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <poll.h>
#include <unistd.h>

namespace devsim
{
namespace
{

constexpr std::chrono::seconds kLifePeriod{1};
// How long a device restarting after a firmware update is away from the line.
constexpr std::chrono::milliseconds kRestartPause{500};
// How often to look whether the tool has read the answer to the closing request.
constexpr std::chrono::milliseconds kRestartCheckPeriod{5};
// The tool gives up on an answer after a second; holding the restart back any
// longer for a tool that does not read helps nobody.
constexpr std::chrono::milliseconds kAnswerReadDeadline{1000};
// What each request that waited for a slow packet takes the device to serve
// (another packet to store, as a rule): its answers leave apart, as a real
// device's do, and the tool reads each of them on its own.
constexpr std::chrono::milliseconds kWaitingRequestPause{50};
// The request that closes a firmware update.
const std::string kClosingRequest = "FR";
const std::string kIdentificationRequest = "ID";

std::time_t PcNow()
{
    return std::time(nullptr);
}

void Say(const std::string& text)
{
    std::printf("marrowby-devsim: %s\n", text.c_str());
    std::fflush(stdout);
}

timespec ToTimespec(SteadyClock::duration duration)
{
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(duration).count();
    return timespec{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
}

DeviceState InitialState(const DevsimOptions& options)
{
    const std::time_t pcNow = PcNow();
    DeviceState state = DeviceState::PoweredUp(options.model, options.version, pcNow);
    if (options.journalSize)
        state.journal = PastJournal(options.model, state.clock.Now(pcNow), *options.journalSize);
    if (options.serviced)
        state.ApplyServicedSettings();
    if (options.armed)
        state.inputs |= 1;
    state.faults = options.faults;
    state.firmware = FirmwareReceiver(options.firmwareFaults, options.firmwareAnswers);
    return state;
}

} // namespace

Simulator::Simulator(const DevsimOptions& options, RequestLog& log)
    : m_options(options),
      m_log(log),
      m_state(InitialState(options)),
      m_handler(m_state),
      m_drift(m_state, static_cast<unsigned>(PcNow())),
      m_events(options.model, static_cast<unsigned>(PcNow()) + 1),
      m_journalWatch(m_state),
      m_port(options.linkPath),
      m_writer(options.pacing),
      m_squawker(ReportKeys(options.model)),
      m_injector(options.injectedFaults)
{
}

int Simulator::Run(SignalPipe& signals)
{
    if (!PlugIn())
        return 1;
    m_nextLifeStep = SteadyClock::now() + kLifePeriod;

    while (!m_quit)
    {
        SteadyClock::time_point now = SteadyClock::now();
        const timespec timeout = ToTimespec(std::max(NextWakeUp(now) - now, SteadyClock::duration::zero()));

        pollfd fds[2] = {{signals.ReadFd(), POLLIN, 0}, {-1, 0, 0}};
        if (m_port.IsPlugged())
            fds[1] = {m_port.MasterFd(), static_cast<short>(POLLIN | (m_writer.Blocked() ? POLLOUT : 0)), 0};
        if (::ppoll(fds, 2, &timeout, nullptr) < 0 && errno != EINTR)
        {
            std::perror("marrowby-devsim: poll");
            return 1;
        }

        now = SteadyClock::now();
        for (int signal : signals.Take())
            OnSignal(signal, now);
        if (m_quit)
            break;

        if (m_port.IsPlugged() && (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) && !ReadRequests(now))
        {
            // The pseudo-terminal failed under us: behave like a loose cable.
            Unplug();
            m_replugAt = now + std::chrono::milliseconds(m_options.unplugPauseMs);
        }
        if (!m_port.IsPlugged() && m_replugAt && now >= *m_replugAt)
        {
            m_replugAt.reset();
            if (!PlugIn())
                return 1;
        }

        StepLife(now);
        if (m_port.IsPlugged())
            ServeWaitingRequests(now); // may pull the cable
        if (m_port.IsPlugged())
            ServeArrivedRequests(now); // may pull the cable
        if (m_port.IsPlugged())
        {
            SendDueLateAnswers(now);
            Squawk(now);
            if (!m_writer.Flush(m_port.MasterFd(), now))
                std::perror("marrowby-devsim: write");
            StepRestart(now);
        }
    }
    Unplug();
    return 0;
}

bool Simulator::PlugIn()
{
    m_state.Restart();
    m_wasSquawking = false;
    m_reader.TakeUnterminated();
    m_writer.Clear();

    std::string error;
    if (!m_port.Plug(error))
    {
        std::fprintf(stderr, "marrowby-devsim: %s\n", error.c_str());
        return false;
    }
    Say(std::string(ModelName(m_options.model)) + " on " + m_port.SlavePath() + " via " +
        m_port.LinkPath());
    return true;
}

void Simulator::Unplug()
{
    if (!m_port.IsPlugged())
        return;
    // Requests still on their way were written by the tool all the same.
    for (const auto& arriving : m_arriving)
        m_log.Line(arriving.second);
    m_arriving.clear();
    m_log.Unterminated(m_reader.TakeUnterminated());
    m_writer.Clear();
    m_lateAnswers.clear();
    m_busyUntil.reset();
    m_takenUp.reset();
    m_waiting.clear();
    // Whatever comes back is freshly powered, with the firmware it stored; a
    // pending restart has nothing left to do.
    if (m_restart)
        m_state.version = m_restart->version;
    m_restart.reset();
    m_port.Unplug();
    Say("unplugged from " + m_port.LinkPath());
}

void Simulator::OnSignal(int signal, SteadyClock::time_point now)
{
    const auto pause = std::chrono::milliseconds(m_options.unplugPauseMs);
    switch (signal)
    {
    case SIGINT:
    case SIGTERM:
    case SIGHUP:
        m_quit = true;
        break;
    case SIGUSR1: // a short pull of the cable (also ends a long one after the pause)
        Unplug();
        m_replugAt = now + pause;
        break;
    case SIGUSR2: // the cable stays out until the next SIGUSR2
        if (m_port.IsPlugged())
        {
            Unplug();
            m_replugAt.reset();
        }
        else
            m_replugAt = now;
        break;
    default:
        break;
    }
}

bool Simulator::ReadRequests(SteadyClock::time_point now)
{
    char buffer[512];
    for (;;)
    {
        const ssize_t count = ::read(m_port.MasterFd(), buffer, sizeof buffer);
        if (count > 0)
        {
            const std::vector<std::string> lines =
                m_reader.Feed(buffer, static_cast<std::size_t>(count));
            if (!m_options.pacing)
            {
                for (const std::string& line : lines)
                {
                    ServeRequest(line, now);
                    if (!m_port.IsPlugged())
                        return true; // a fault pulled the cable
                }
                continue;
            }
            // A pseudo-terminal delivers the tool's bytes at once; the real line
            // takes a byte time for each, one after the other.
            m_incomingFreeAt = std::max(now, m_incomingFreeAt) + count * PacedWriter::kByteTime;
            for (const std::string& line : lines)
                m_arriving.emplace_back(m_incomingFreeAt, line);
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        return count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

void Simulator::ServeRequest(const std::string& rawLine, SteadyClock::time_point now)
{
    m_log.Line(rawLine);
    if (m_busyUntil)
        m_waiting.push_back(rawLine);
    else
        CarryOut(rawLine, now);
}

void Simulator::CarryOut(const std::string& rawLine, SteadyClock::time_point now)
{
    const std::string request = RequestText(rawLine);
    // Between its answer to the closing request and the restart the device is
    // busy storing its new firmware and hears nothing, but perhaps one
    // identification, which its old firmware still answers.
    if (m_restart)
    {
        if (request != kIdentificationRequest || !m_restart->identificationLeft)
            return;
        m_restart->identificationLeft = false;
    }
    const std::vector<std::string> replies = m_handler.Handle(request, PcNow());
    // Before the answer is queued: by the time the tool reads it, the image is
    // on disk whole.
    if (request == kClosingRequest)
        CloseFirmwareUpdate(now);
    if (replies.empty())
    {
        if (!request.empty())
            std::fprintf(stderr, "marrowby-devsim: ignored request \"%s\"\n", EscapeForLog(request).c_str());
        return;
    }

    const AnswerFate fate = m_injector.OnAnswer(request.substr(0, 2));
    switch (fate.action)
    {
    case AnswerFate::Action::Withhold:
        Say("withheld the answer to \"" + EscapeForLog(request) + "\"");
        return;
    case AnswerFate::Action::PullCable:
        Say("pulled the cable instead of answering \"" + EscapeForLog(request) + "\"");
        PullCable(now);
        return;
    case AnswerFate::Action::Send:
        break;
    }
    if (fate.busy)
        m_busyUntil = now + fate.delay;
    for (const std::string& reply : replies)
    {
        if (fate.delay.count() > 0)
            m_lateAnswers.emplace(now + fate.delay, reply);
        else
            SendLine(reply);
    }
}

void Simulator::ServeArrivedRequests(SteadyClock::time_point now)
{
    while (m_port.IsPlugged() && !m_arriving.empty() && m_arriving.front().first <= now)
    {
        const std::string line = std::move(m_arriving.front().second);
        m_arriving.pop_front();
        ServeRequest(line, now);
    }
}

// Once a slow packet is stored, its answer leaves first; then what arrived
// meanwhile is taken up in turn, one request at a time.
void Simulator::ServeWaitingRequests(SteadyClock::time_point now)
{
    if (!m_busyUntil || now < *m_busyUntil)
        return;
    m_busyUntil.reset();
    SendDueLateAnswers(now);
    if (m_takenUp)
    {
        const std::string line = std::move(*m_takenUp);
        m_takenUp.reset();
        CarryOut(line, now);
    }
    if (!m_busyUntil && !m_waiting.empty())
    {
        m_takenUp = std::move(m_waiting.front());
        m_waiting.pop_front();
        m_busyUntil = now + kWaitingRequestPause;
    }
}

void Simulator::SendLine(const std::string& line)
{
    const OutgoingLine out = m_injector.OnLineOut(line);
    std::optional<PacedWriter::Pause> pause;
    if (out.pauseAfter)
        pause = PacedWriter::Pause{*out.pauseAfter, out.pause};
    m_writer.Enqueue(out.bytes, pause);
}

void Simulator::SendDueLateAnswers(SteadyClock::time_point now)
{
    while (!m_lateAnswers.empty() && m_lateAnswers.begin()->first <= now)
    {
        SendLine(m_lateAnswers.begin()->second);
        m_lateAnswers.erase(m_lateAnswers.begin());
    }
}

// The cable goes as SIGUSR1 pulls it, and comes back after the same pause.
void Simulator::PullCable(SteadyClock::time_point now)
{
    Unplug();
    m_replugAt = now + std::chrono::milliseconds(m_options.unplugPauseMs);
}

void Simulator::CloseFirmwareUpdate(SteadyClock::time_point now)
{
    const std::vector<std::uint8_t> image = m_state.firmware.Finish();
    const std::string& path = m_options.firmwareImagePath;
    const std::string amount = std::to_string(image.size()) + " bytes of firmware";
    std::string error;
    if (image.empty())
        Say("firmware update closed without packets; nothing written");
    else if (path.empty())
        Say("received " + amount + "; no --firmware-image to write them to");
    else if (WriteWholeFile(path, image, error))
        Say("wrote " + amount + " to " + path);
    else
        std::fprintf(stderr, "marrowby-devsim: %s\n", error.c_str());
    std::string version = m_state.version;
    if (!image.empty() && !m_options.versionAfterUpdate.empty())
        version = m_options.versionAfterUpdate;
    const std::chrono::milliseconds delay{m_options.restartDelayMs};
    m_restart = PendingRestart{now + std::max(delay, kRestartCheckPeriod),
                               now + delay + kAnswerReadDeadline, version, m_options.identifyBeforeRestart};
}

void Simulator::StepRestart(SteadyClock::time_point now)
{
    if (!m_restart || now < m_restart->nextCheck)
        return;
    const bool answerRead =
        m_lateAnswers.empty() && !m_writer.HasPending() && m_port.UnreadByTool() == 0;
    if (!answerRead && now < m_restart->deadline)
    {
        m_restart->nextCheck = now + kRestartCheckPeriod;
        return;
    }
    Say("restarting after the firmware update");
    Unplug();
    m_replugAt = now + kRestartPause;
}

void Simulator::Squawk(SteadyClock::time_point now)
{
    if (m_state.squawking && !m_wasSquawking)
        m_squawker.Start(now);
    m_wasSquawking = m_state.squawking;
    if (!m_state.squawking)
        return;
    for (const std::string& key : m_squawker.Due(now))
        if (const auto line = ReportLine(m_state, key, PcNow()))
            SendLine(*line);
}

// Once a second of device time: the readings move, things happen to the
// device, and the journal records what happened.
void Simulator::StepLife(SteadyClock::time_point now)
{
    if (now - m_nextLifeStep > 10 * kLifePeriod)
        m_nextLifeStep = now; // after a stall, do not replay every missed second
    while (m_nextLifeStep <= now)
    {
        m_drift.Step(m_state);
        m_events.Step(m_state);
        m_journalWatch.Notice(m_state, m_state.clock.Now(PcNow()));
        m_nextLifeStep += kLifePeriod;
    }
}

SteadyClock::time_point Simulator::NextWakeUp(SteadyClock::time_point now) const
{
    SteadyClock::time_point wakeUp = m_nextLifeStep;
    if (m_port.IsPlugged())
    {
        // A request that just switched squawking on is served in this pass.
        if (m_state.squawking != m_wasSquawking)
            return now;
        if (m_state.squawking)
            wakeUp = std::min(wakeUp, m_squawker.NextDue());
        if (m_writer.HasPending() && !m_writer.Blocked())
            wakeUp = std::min(wakeUp, *m_writer.NextWriteTime());
        if (m_restart)
            wakeUp = std::min(wakeUp, m_restart->nextCheck);
        if (m_busyUntil)
            wakeUp = std::min(wakeUp, *m_busyUntil);
        if (!m_arriving.empty())
            wakeUp = std::min(wakeUp, m_arriving.front().first);
        if (!m_lateAnswers.empty())
            wakeUp = std::min(wakeUp, m_lateAnswers.begin()->first);
    }
    else if (m_replugAt)
        wakeUp = std::min(wakeUp, *m_replugAt);
    return wakeUp;
}

} // namespace devsim
