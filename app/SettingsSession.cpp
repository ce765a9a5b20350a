#include "app/SettingsSession.h"

#include "app/ConsoleOutput.h"
#include "app/ShellQuoting.h"
#include "device/DeviceLine.h"
#include "link/ModelNames.h"
#include "link/ResponseKeys.h"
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
constexpr auto kIdentificationRepeat = 1s;
// A reporting device repeats every setting each second.
constexpr auto kReportPatience = 10s;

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

// Why no settings file can be written at the path, checked before any device
// is looked for; empty when nothing speaks against it. A folder could not be
// replaced, and the temporary file made beside it would be left behind.
wxString UnwritablePathMessage(const wxString& path)
{
    if (wxDirExists(path))
        return wxString::Format(_("The settings could not be written to %s: it is a folder."), path);
    const wxString folder = wxFileName(path).GetPath();
    if (!folder.empty() && !wxDirExists(folder))
        return wxString::Format(_("The settings could not be written to %s: there is no such folder."),
                                path);
    return wxString();
}
} // namespace

SettingsSession::SettingsSession(Job job, const wxString& path, const wxString& program)
    : m_job(job), m_path(path), m_program(program), m_timer(this)
{
    m_com = new Com(this, -1);
    m_com->ObserveWrites([this](const WrittenRequest& request) { OnWritten(request); });
    m_saves = std::make_unique<SettingSaves>(*m_com);
    Bind(ComReceiveEvent, &SettingsSession::OnLine, this);
    Bind(wxEVT_TIMER, &SettingsSession::OnTick, this);
}

SettingsSession::~SettingsSession()
{
    m_timer.Stop();
    m_com->ObserveWrites(nullptr);
    delete m_com;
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
    if (!message.empty())
        Say(message);
    m_exitCode = exitCode;
    m_phase = Phase::Done;
    m_timer.Stop();
    m_com->CommandSetSquawking(false);
    if (wxTheApp)
        wxTheApp->ExitMainLoop();
}

void SettingsSession::OnWritten(const WrittenRequest& request)
{
    if (request.kind == RequestKind::Configuration && request.word)
        m_optionsChanged = m_optionChanges.Written(
            m_plan.file.model, static_cast<int>(m_plan.file.values[SettingOperatingMode].value_or(0)),
            *request.word);
    m_watch.OnWritten(request, Clock::now());
    Say(ProgressText(*m_watch.Latest(), ProgressReader::Load, m_optionsChanged));
}

void SettingsSession::OnTick(wxTimerEvent&)
{
    const Clock::time_point now = Clock::now();
    switch (m_phase)
    {
    case Phase::Searching:
        if (m_com->Open())
        {
            const wxString port = m_com->PortName();
            Say(wxString::Format(_("Found a %s at %s."), ModelName(m_com->GetDeviceType()),
                                 port.empty() ? _("a port without a name") : port));
            m_phase = Phase::Identifying;
            m_deadline = now + kIdentificationPatience;
        }
        else if (now >= m_deadline && m_com->FoundDeviceInUse())
            Finish(ExitDeviceFailed, _("Another Marrowby (or another program) is using the device. "
                                       "Close it, then try again."));
        else if (now >= m_deadline)
            Finish(ExitDeviceFailed, _("No device found. Plug in a Pellomarix, PellomarixXL or "
                                       "Stornavelquin by USB."));
        break;
    case Phase::Identifying:
        if (now >= m_deadline)
            Finish(ExitDeviceFailed, _("The device does not identify itself."));
        else if (now - m_lastIdentification >= kIdentificationRepeat)
        {
            m_lastIdentification = now;
            m_com->RequestIDN();
        }
        break;
    case Phase::Reading:
        if (now >= m_deadline)
            Finish(ExitDeviceFailed, _("The device has not reported all its settings."));
        else if (m_armedCheckPending && now - m_lastInputRequest >= kIdentificationRepeat)
            AskForInputStates(now); // an answer lost or damaged on the line
        break;
    case Phase::Loading:
        if (m_watch.OnTick(now))
            Say(ProgressText(*m_watch.Latest(), ProgressReader::Load, m_optionsChanged));
        Carry(m_load.Step(m_watch, now));
        break;
    case Phase::Done: break;
    }
    if (m_phase != Phase::Done && !m_com->IsOpen() && m_phase != Phase::Searching)
        Finish(ExitDeviceFailed, _("Connection to the device lost."));
}

void SettingsSession::OnLine(ComEvent& event)
{
    const int id = event.GetId();
    const DeviceLine line = DecodeDeviceLine(m_com->GetDeviceType(), id, event.GetString());
    if (id == RespID && m_phase == Phase::Identifying)
    {
        m_reported.TakeIdentification(m_com->GetDeviceType(), line.text);
        Say(wxString::Format(_("%s, firmware %s"), ModelName(m_reported.model), m_reported.firmware));
        Say(_("Reading the device's settings..."));
        m_phase = Phase::Reading;
        m_deadline = Clock::now() + kReportPatience;
        // Asked for as the window does, not only awaited among the reports.
        m_armedCheckPending = m_job == Job::Load && m_com->GetDeviceType() == Com::DeviceStornavelquin;
        if (m_armedCheckPending)
            AskForInputStates(Clock::now());
        m_com->CommandSetSquawking(true);
        return;
    }
    m_reported.Take(line);
    // As the window warns on connecting, from the first input states that
    // read; the load goes on after it.
    if (id == RespRI && m_armedCheckPending && line.number)
    {
        m_armedCheckPending = false;
        // Input 1 is the set/unset input: active means the building is armed.
        if (*line.number & 1)
            Say(_("Warning! The Stornavelquin is armed!"));
    }
    if (m_phase == Phase::Reading && m_reported.Complete() && !m_armedCheckPending)
        SettingsReported();
    else if (m_phase == Phase::Loading)
    {
        if (m_watch.OnAnswer(id, line.number))
            Say(ProgressText(*m_watch.Latest(), ProgressReader::Load, m_optionsChanged));
        m_saves->TakeLine(line); // a chain's next value
        m_load.OnReport(line);
        Carry(m_load.Step(m_watch, Clock::now()));
    }
}

void SettingsSession::AskForInputStates(Clock::time_point now)
{
    m_lastInputRequest = now;
    m_com->RequestGetInput();
}

void SettingsSession::SettingsReported()
{
    if (m_job == Job::Save)
        SaveToFile();
    else
        StartLoad();
}

void SettingsSession::SaveToFile()
{
    wxLogNull quiet; // the one message is the session's own
    // Checked again: the device took its time, and the path may have changed.
    wxString refusal = UnwritablePathMessage(m_path);
    if (refusal.empty())
    {
        // The temporary file goes with its object when the writing fails; a
        // commit fails, leaving it, only where the target cannot be replaced.
        wxTempFile file(m_path);
        if (file.IsOpened() && file.Write(SettingsFileText(m_reported, wxDateTime::Now()), wxConvUTF8) &&
            file.Commit())
        {
            Finish(ExitDone, wxString::Format(_("Settings saved to %s"), m_path));
            return;
        }
        refusal = wxString::Format(_("The settings could not be written to %s."), m_path);
    }
    Finish(ExitFileRefused, refusal);
}

void SettingsSession::StartLoad()
{
    const SettingsFileReading reading = ReadSettingsFileBytes(m_fileBytes, m_reported.model);
    if (!reading.settings)
    {
        Finish(ExitFileRefused, wxString::Format(_("%s: %s"), m_path, reading.error));
        return;
    }
    m_file = *reading.settings;
    m_plan = PlanSettingsLoad(m_reported, m_file);
    if (const std::optional<long long> word = m_reported.values[SettingConfigurationWord])
        m_optionChanges.Reported(m_reported.model, *word);
    for (const wxString& setting : m_plan.notTaken)
        Say(wxString::Format(_("Not taken by this device's firmware: %s"), setting));
    for (const ComparisonLine& line : ComparisonLines(m_plan.file.model, m_plan.rows))
        if (line.differs)
            Say(wxString::Format(_("%s: %s on the device, %s in the file"), line.setting, line.device,
                                 line.file));
    m_phase = Phase::Loading;
    Carry(m_load.Start(m_plan.file, m_plan.saves, Clock::now()));
}

void SettingsSession::Carry(SettingsLoad::Action action)
{
    while (action.what == SettingsLoad::Action::Send)
        action = m_load.Sent(m_saves->Start(action.save, ValuesOf(m_plan.file)), m_watch, Clock::now());
    if (action.what != SettingsLoad::Action::Finished)
        return;
    if (m_load.Succeeded())
    {
        // The outcome names what the firmware does not take and what the
        // device does not report.
        Finish(ExitDone, LoadOutcomeLine(m_load, m_plan));
        return;
    }
    for (SettingId setting : m_load.NotAsInFile())
        Say(wxString::Format(_("Not reported as in the file: %s"), SettingLabel(setting)));
    for (const wxString& setting : m_plan.notChecked)
        Say(wxString::Format(_("Not checked, as the device does not report it: %s"), setting));
    // Pasted into the shell it ran in, the line runs the same program again.
    const wxString again =
        QuotedForShell(m_program) + " --load-settings " + QuotedForShell(m_path);
    Finish(ExitDeviceFailed, LoadOutcomeLine(m_load, m_plan) + "\n" +
                                 wxString::Format(_("Run %s again to send what still differs."), again));
}
