#include "app/SettingsSession.h"

#include "app/ConsoleOutput.h"
#include "app/ShellQuoting.h"
#include "link/ModelNames.h"
#include "settings/SettingsComparison.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsLoadOutcome.h"

#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/textfile.h>

namespace
{
using namespace std::chrono_literals;
constexpr int kTickMs = 100;
// As long as the window would wait for a device plugged in a moment ago.
constexpr auto kSearchPatience = 5s;
constexpr auto kIdentificationPatience = 5s;
// The session's supervision tick, as the window's.
constexpr auto kSessionTick = 1s;

void Say(const wxString& text)
{
    WriteOutput(OutputStream::Error, text + "\n");
}

// Why a settings file cannot be read, in the tool's words (the toolkit's
// log, kept quiet, would name the system call instead).
wxString UnreadableFileMessage(const wxString& path)
{
    if (wxDirExists(path))
        return wxString::Format(_("%s could not be read: it is a folder."), path);
    if (!wxFileExists(path))
        return wxString::Format(_("%s could not be read: there is no such file."), path);
    if (!wxIsReadable(path))
        return wxString::Format(_("%s could not be read: no permission to read it."), path);
    return wxString::Format(_("%s could not be read."), path);
}

} // namespace

SettingsSession::SettingsSession(Job job, const wxString& path, const wxString& program)
    : m_job(job), m_path(path), m_program(program), m_timer(this)
{
    SessionListener& listener = *this;
    m_session = std::make_unique<DeviceSession>(listener);
    m_saves = std::make_unique<SettingSaves>(m_session->Link());
    SettingsFileUser& user = *this;
    m_operation = std::make_unique<SettingsFileOperation>(*m_session, *m_saves, user);
    m_session->Route(*m_saves, SettingSaves::AcknowledgementKeys());
    m_session->Attach(*m_operation);
    Bind(wxEVT_TIMER, &SettingsSession::OnTick, this);
}

SettingsSession::~SettingsSession()
{
    m_timer.Stop();
}

bool SettingsSession::Begin()
{
    if (m_job == Job::Save)
    {
        const wxString refusal = UnwritablePathMessage(m_path);
        if (!refusal.empty())
        {
            Finish(ExitFileRefused, refusal);
            return false;
        }
    }
    if (m_job == Job::Load)
    {
        // Checked before any device is looked for: a bad file sends nothing.
        wxLogNull quiet; // the one message is the session's own
        const std::optional<std::string> bytes = ReadFileBytes(m_path);
        if (!bytes)
        {
            Finish(ExitFileRefused, UnreadableFileMessage(m_path));
            return false;
        }
        m_fileBytes = *bytes;
        const SettingsFileReading reading = ReadSettingsFileBytes(m_fileBytes, Com::DeviceNone);
        if (!reading.settings)
        {
            Finish(ExitFileRefused, wxString::Format(_("%s: %s"), m_path, reading.error));
            return false;
        }
    }
    Say(_("Looking for the device..."));
    m_deadline = Clock::now() + kSearchPatience;
    m_timer.Start(kTickMs);
    return true;
}

void SettingsSession::Finish(int exitCode, const wxString& message)
{
    if (m_phase == Phase::Done)
        return;
    if (!message.empty())
        Say(message);
    m_exitCode = exitCode;
    m_phase = Phase::Done;
    m_timer.Stop();
    m_session->TransferWantsReports(false);
    if (wxTheApp)
        wxTheApp->ExitMainLoop();
}

void SettingsSession::OnTick(wxTimerEvent&)
{
    const Clock::time_point now = Clock::now();
    if (now >= m_nextSessionTick)
    {
        m_nextSessionTick = now + kSessionTick;
        m_session->Tick();
    }
    const Com& link = m_session->Link();
    switch (m_phase)
    {
    case Phase::Searching:
        if (link.IsOpen())
        {
            const wxString port = link.PortName();
            Say(wxString::Format(_("Found a %s at %s."), ModelName(link.GetDeviceType()),
                                 port.empty() ? _("a port without a name") : port));
            m_phase = Phase::Identifying;
            m_deadline = now + kIdentificationPatience;
        }
        else if (now >= m_deadline && link.FoundDeviceInUse())
            Finish(ExitDeviceFailed, _("Another Marrowby (or another program) is using the device. "
                                       "Close it, then try again."));
        else if (now >= m_deadline)
            Finish(ExitDeviceFailed, _("No device found. Plug in a Pellomarix, PellomarixXL or "
                                       "Stornavelquin by USB."));
        break;
    case Phase::Identifying:
        if (now >= m_deadline)
            Finish(ExitDeviceFailed, _("The device does not identify itself."));
        break;
    case Phase::Transferring:
        m_session->TickWrites(now);
        m_operation->Tick(now);
        break;
    case Phase::Done: break;
    }
}

void SettingsSession::LinkDown()
{
    if (m_phase == Phase::Identifying || m_phase == Phase::Transferring)
        Finish(ExitDeviceFailed, _("Connection to the device lost."));
}

void SettingsSession::LineNoted(const DeviceLine& line)
{
    m_optionChanges.Noted(line, m_session->Reported().model);
}

void SettingsSession::DeviceIdentified(const DeviceLine&, bool)
{
    if (m_phase != Phase::Identifying)
        return;
    const DeviceSettings& reported = m_session->Reported();
    Say(wxString::Format(_("%s, firmware %s"), ModelName(reported.model), reported.firmware));
    Say(_("Reading the device's settings..."));
    m_phase = Phase::Transferring;
    // Once the session has done with the identification: the building model
    // is asked for its armed check first.
    CallAfter([this] {
        if (m_phase != Phase::Transferring)
            return;
        if (m_job == Job::Save)
            m_operation->Save();
        else
            m_operation->Load();
    });
}

// As the window warns on connecting; the load goes on after it.
void SettingsSession::ArmedAtConnection()
{
    if (m_job == Job::Load)
        Say(_("Warning! The Stornavelquin is armed!"));
}

void SettingsSession::WriteSent(const WrittenRequest& request)
{
    m_optionChanges.Sent(request, m_session->Reported());
}

void SettingsSession::WriteProgressed()
{
    if (const std::optional<RequestProgress> latest = m_session->Writes().Latest())
        Say(ProgressText(*latest, ProgressReader::Load, m_optionChanges.LastWritten()));
}

std::optional<SettingsFileUser::Source> SettingsSession::FileToLoad()
{
    return Source{m_path, m_fileBytes};
}

std::optional<wxString> SettingsSession::WhereToSave(const DeviceSettings&)
{
    return m_path;
}

// Nobody is asked: what the load changes is said, and it goes ahead.
bool SettingsSession::LoadConfirmed(const wxString&, const SettingsLoadPlan& plan)
{
    for (const wxString& setting : plan.notTaken)
        Say(wxString::Format(_("Not taken by this device's firmware: %s"), setting));
    for (const ComparisonLine& line : ComparisonLines(plan.file.model, plan.rows))
        if (line.differs)
            Say(wxString::Format(_("%s: %s on the device, %s in the file"), line.setting, line.device, line.file));
    return true;
}

void SettingsSession::Ended(const SettingsFileOutcome& outcome)
{
    using Kind = SettingsFileOutcome::Kind;
    switch (outcome.kind)
    {
    case Kind::Saved: Finish(ExitDone, wxString::Format(_("Settings saved to %s"), outcome.file)); break;
    case Kind::Loaded:
    {
        const SettingsLoad& load = m_operation->CurrentLoad();
        // The outcome names what the firmware does not take and what the
        // device does not report.
        if (load.Succeeded())
            return Finish(ExitDone, LoadOutcomeLine(load, m_operation->Plan()));
        for (const wxString& note : LoadOutcomeNotes(load, m_operation->Plan()))
            Say(note);
        // Pasted into the shell it ran in, the line runs the same program again.
        const wxString again = QuotedForShell(m_program) + " --load-settings " + QuotedForShell(m_path);
        Finish(ExitDeviceFailed, LoadOutcomeLine(load, m_operation->Plan()) + "\n" +
                                     wxString::Format(_("Run %s again to send what still differs."), again));
        break;
    }
    case Kind::NotReported: Finish(ExitDeviceFailed, _("The device has not reported all its settings.")); break;
    case Kind::FileRefused:
        Finish(ExitFileRefused, wxString::Format(_("%s: %s"), m_path, outcome.reason));
        break;
    case Kind::NotWritten:
        Finish(ExitFileRefused, outcome.reason.empty()
                                    ? wxString::Format(_("The settings could not be written to %s."), m_path)
                                    : outcome.reason);
        break;
    // The session said that the device went away, or there is none to take the file.
    case Kind::LinkLost:
    case Kind::LinkLostInLoad:
    case Kind::NoDevice:
    case Kind::FirmwareUpdating:
    case Kind::Cancelled: Finish(ExitDeviceFailed, _("Connection to the device lost.")); break;
    }
}
