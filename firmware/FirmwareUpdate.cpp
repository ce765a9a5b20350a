#include "firmware/FirmwareUpdate.h"

#include "device/DeviceSession.h"
#include "device/StatusDecoding.h"
#include "firmware/FirmwareAcknowledgement.h"
#include "firmware/FirmwareFile.h"
#include "link/ModelNames.h"
#include "link/ResponseKeys.h"

#include <wx/intl.h>

namespace
{
constexpr int kPacketTimeoutMs = 1000;
// The progress line changes a few times a second, not with every packet:
// a label's text change costs a relayout, and nobody reads faster.
constexpr auto kProgressInterval = std::chrono::milliseconds(250);
} // namespace

FirmwareUpdate::FirmwareUpdate(DeviceSession& session, FirmwareUpdateUser& user)
    : m_session(session), m_user(user)
{
    // Created here so that they exist, stopped, whenever the handlers run.
    m_fwTimer = new wxTimer(this, ID_FW_TIMER);
    m_fwRestartTimer = new wxTimer(this, ID_FW_RESTART_TIMER);
    m_fwLongestRestartTimer = new wxTimer(this, ID_FW_LONGEST_RESTART_TIMER);
    Bind(wxEVT_TIMER, &FirmwareUpdate::OnPacketTimeout, this, ID_FW_TIMER);
    Bind(wxEVT_TIMER, &FirmwareUpdate::OnRestartTimeElapsed, this, ID_FW_RESTART_TIMER);
    Bind(wxEVT_TIMER, &FirmwareUpdate::OnLongestRestartElapsed, this, ID_FW_LONGEST_RESTART_TIMER);
}

FirmwareUpdate::~FirmwareUpdate()
{
    for (wxTimer* timer : {m_fwTimer, m_fwRestartTimer, m_fwLongestRestartTimer})
    {
        timer->Stop();
        delete timer;
    }
    CloseFile();
}

bool FirmwareUpdate::MayStart() const
{
    const FirmwareTransfer::State state = m_fwTransfer.GetState();
    return state == FirmwareTransfer::State::Idle || state == FirmwareTransfer::State::Stopped;
}

// A request of any other part between two packets would reach a device in the
// middle of taking firmware, and one during the restart a device that hears
// nothing: each waits, or is refused with a word, until both are over.
void FirmwareUpdate::HoldOtherWrites()
{
    m_session.Link().HoldOtherWrites(Running() ||
                                     m_fwRestart.GetState() == RestartWatch::State::Restarting);
}

bool FirmwareUpdate::Start(const wxString& path)
{
    if (!MayStart())
        return false;
    CloseFile();
    FirmwareFile file = OpenFirmwareFile(path);
    if (!file.problem.empty())
    {
        m_user.Tell(file.problem, FirmwareUpdateUser::Tone::Error);
        return false;
    }
    m_user.ShowHeader(file.header.Text());
    const wxString warning = HeaderLengthWarning(path, file);
    if (!warning.empty() && !m_user.SendDespiteWarning(warning))
        return false;
    m_fwStream = file.stream.release();
    m_fwPath = path;

    // The gauge follows the file, whatever the header claims its length is.
    m_fwGaugeScale = FirmwareGaugeScale::For(file.size);
    m_user.ShowGauge(0, m_fwGaugeScale.range);
    m_fwStartedAt = std::chrono::steady_clock::now();
    m_fwProgressShownAt = {};
    // The ending of an update before is no longer of interest.
    m_fwRestartTimer->Stop();
    m_fwLongestRestartTimer->Stop();
    m_fwRestart.Forget();
    m_fwVersionBefore = m_versionRunning;
    m_fwModel = m_session.Link().GetDeviceType();
    Send(m_fwTransfer.Start(file.size));
    m_user.StateChanged();
    HoldOtherWrites();
    return true;
}

wxString FirmwareUpdate::Cancel()
{
    const bool running = Running();
    const std::uint64_t acknowledged = m_fwTransfer.BytesAcknowledged();
    Send(m_fwTransfer.OnCancel());
    HoldOtherWrites();
    CloseFile();
    m_user.StateChanged();
    if (!running)
        return wxString();
    const wxString cancelled = FirmwareCancelledText(acknowledged, m_fwTransfer.FileSize());
    m_user.ShowProgress(cancelled);
    return cancelled;
}

// Whatever comes back is identified before anything else goes out: the
// writes stay held, and the identification is let through.
void FirmwareUpdate::LinkLost()
{
    m_fwRestart.LinkWent();
    HoldOtherWrites();
    const FirmwareStep paused = m_fwTransfer.OnLinkLost();
    if (paused == FirmwareStep{})
        return; // paused already, or nothing running
    Send(paused);
    m_user.ShowProgress(FirmwarePausedText(m_fwTransfer.BytesAcknowledged(), m_fwTransfer.FileSize()));
}

void FirmwareUpdate::OnRestartTimeElapsed(wxTimerEvent&)
{
    m_fwRestart.RestartBehind();
    HoldOtherWrites();
}

void FirmwareUpdate::OnLongestRestartElapsed(wxTimerEvent&)
{
    if (const std::optional<RestartWatch::Ending> ending = m_fwRestart.LongestRestartPassed())
        ShowRestartEnding(*ending);
    HoldOtherWrites();
}

void FirmwareUpdate::TakeLine(const DeviceLine& line)
{
    if (line.key == RespFW)
        HandleFirmwareAck(line.text);
    else if (line.key == RespFR)
        HandleFirmwareClosed();
}

// A paused update goes on with the model it was started for, and with no
// other; the device is back after an update when it identifies itself again.
void FirmwareUpdate::DeviceIdentified(DeviceType model, const wxString& identification)
{
    // Back from an update, the device may keep other settings than it
    // reported before: whoever waits for its settings waits for them again.
    if (AwaitsRestart())
        m_session.ForgetReportedSettings();
    m_versionRunning = FirmwareVersionIn(identification);
    if (m_fwTransfer.Paused())
    {
        Send(m_fwTransfer.OnDeviceBack(model == m_fwModel));
        if (m_fwTransfer.GetState() == FirmwareTransfer::State::Stopped)
            EndStoppedUpdate(model);
        else
            ShowProgress(true);
    }
    const std::optional<RestartWatch::Ending> ending = m_fwRestart.Identified(m_versionRunning, identification);
    if (ending)
        ShowRestartEnding(*ending);
    HoldOtherWrites();
}

void FirmwareUpdate::ShowRestartEnding(const RestartWatch::Ending& ending)
{
    m_user.ShowProgress(ending.text);
    if (!ending.final)
        return;
    m_fwRestartTimer->Stop();
    if (m_fwRestart.GetState() == RestartWatch::State::Idle)
        m_fwLongestRestartTimer->Stop();
    m_user.Tell(ending.text, ending.doubtful ? FirmwareUpdateUser::Tone::Warning
                                             : FirmwareUpdateUser::Tone::Information);
}

void FirmwareUpdate::EndStoppedUpdate(DeviceType modelNow)
{
    const bool otherModel = m_fwTransfer.WhyStopped() == FirmwareTransfer::StopReason::OtherModel;
    const wxString why =
        otherModel ? FirmwareOtherModelText(ModelName(m_fwModel), ModelName(modelNow))
                   : FirmwareKeepsRefusingText(m_fwTransfer.PacketAddress(), FirmwareTransfer::kMostRefusals);
    m_fwTimer->Stop();
    CloseFile();
    HoldOtherWrites();
    m_user.StateChanged();
    m_user.ShowProgress(why);
    m_user.Tell(otherModel ? why : why + "\n\n" + FirmwareIncompleteAdvice(), FirmwareUpdateUser::Tone::Warning);
}

void FirmwareUpdate::OnPacketTimeout(wxTimerEvent&)
{
    m_fwTimer->Stop();
    Send(m_fwTransfer.OnTimeout());
}

void FirmwareUpdate::HandleFirmwareAck(const wxString& value)
{
    Send(m_fwTransfer.OnAcknowledgement(ReadFirmwareAcknowledgement(value)));
    if (m_fwTransfer.GetState() == FirmwareTransfer::State::Stopped && m_fwStream)
        EndStoppedUpdate(m_session.Link().GetDeviceType());
}

void FirmwareUpdate::HandleFirmwareClosed()
{
    const bool wasClosing = m_fwTransfer.GetState() == FirmwareTransfer::State::Closing;
    Send(m_fwTransfer.OnClosingAnswer());
    if (!wasClosing)
        return;
    m_user.ShowProgress(FirmwareFinishedText(m_fwTransfer.FileSize(), m_fwTransfer.Repeats()));
    // The device restarts with its new firmware; once that is behind it, the
    // session asks who it is until it says, even where the bridge stays
    // connected through the restart.
    m_fwRestart.Closed(m_fwVersionBefore);
    m_fwRestartTimer->StartOnce(static_cast<int>(RestartWatch::kRestartTime.count()));
    m_fwLongestRestartTimer->StartOnce(static_cast<int>(RestartWatch::kLongestRestart.count()));
    HoldOtherWrites();
}

void FirmwareUpdate::Send(const FirmwareStep& step)
{
    switch (step.send)
    {
    case FirmwareStep::Send::Packet:
    {
        unsigned char bytes[FirmwareTransfer::kPacketBytes];
        if (!ReadPacket(step, bytes))
            return;
        // Not checked: a packet that could not be written is repeated by the time-out.
        m_session.Link().CommandSendFWPkt(static_cast<short>(step.Address()), bytes,
                                          static_cast<int>(step.length));
        m_user.ShowGauge(m_fwGaugeScale.ValueFor(step.offset + step.length), m_fwGaugeScale.range);
        break;
    }
    case FirmwareStep::Send::ClosingRequest: m_session.Link().CommandReset(); break;
    case FirmwareStep::Send::Nothing: break;
    }
    if (step.timer == FirmwareStep::Timer::Start)
        m_fwTimer->StartOnce(kPacketTimeoutMs);
    else if (step.timer == FirmwareStep::Timer::Stop)
        m_fwTimer->Stop();
    if (step.send != FirmwareStep::Send::Nothing)
        ShowProgress(step.send == FirmwareStep::Send::ClosingRequest);
}

// The file was whole when the update started; if it shrank since, the update
// stops rather than send something other than the file.
bool FirmwareUpdate::ReadPacket(const FirmwareStep& step, unsigned char* bytes)
{
    if (m_fwStream && m_fwStream->SeekI(static_cast<wxFileOffset>(step.offset)) != wxInvalidOffset)
    {
        m_fwStream->Read(bytes, step.length);
        if (m_fwStream->LastRead() == step.length)
            return true;
    }
    const wxString path = m_fwPath;
    Cancel();
    m_user.Tell(wxString::Format(_("The firmware file \"%s\" could not be read any more. "
                                   "The update was stopped."),
                                 path) +
                    "\n\n" + FirmwareIncompleteAdvice(),
                FirmwareUpdateUser::Tone::Error);
    return false;
}

void FirmwareUpdate::ShowProgress(bool now)
{
    const auto time = std::chrono::steady_clock::now();
    if (!now && time - m_fwProgressShownAt < kProgressInterval)
        return;
    m_fwProgressShownAt = time;
    const std::chrono::duration<double> elapsed = time - m_fwStartedAt;
    m_user.ShowProgress(FirmwareProgressText(m_fwTransfer.BytesAcknowledged(), m_fwTransfer.FileSize(),
                                             elapsed.count(), m_fwTransfer.Repeats()));
}

void FirmwareUpdate::CloseFile()
{
    delete m_fwStream;
    m_fwStream = nullptr;
}
