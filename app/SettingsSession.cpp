#include "app/SettingsSession.h"

#include "link/ModelNames.h"
#include "link/ResponseKeys.h"
#include "monitor/DeviceLine.h"
#include "monitor/SettingsComparison.h"
#include "monitor/SettingsFile.h"

#include <cstdio>
#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/filename.h>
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
    std::fprintf(stderr, "%s\n", static_cast<const char*>(text.utf8_str()));
}
} // namespace

SettingsSession::SettingsSession(Job job, const wxString& path)
    : m_job(job), m_path(path), m_timer(this)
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
    if (m_job == Job::Load)
    {
        // Checked before any device is looked for: a bad file sends nothing.
        wxFFile file(m_path, "rb");
        if (!file.IsOpened() || !file.ReadAll(&m_fileText, wxConvUTF8))
        {
            Finish(ExitFileFailed, wxString::Format(_("%s could not be read."), m_path));
            return false;
        }
        const SettingsFileReading reading = ReadSettingsFile(m_fileText, Com::DeviceNone);
        if (!reading.settings)
        {
            Finish(ExitFileFailed, wxString::Format(_("%s: %s"), m_path, reading.error));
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
    m_watch.OnWritten(request, Clock::now());
    Say(ProgressText(*m_watch.Latest()));
}

void SettingsSession::OnTick(wxTimerEvent&)
{
    const Clock::time_point now = Clock::now();
    switch (m_phase)
    {
    case Phase::Searching:
        if (m_com->Open(wxEmptyString))
        {
            const wxString port = m_com->PortName();
            Say(wxString::Format(_("Found a %s at %s."), ModelName(m_com->GetDeviceType()),
                                 port.empty() ? _("a port without a name") : port));
            m_phase = Phase::Identifying;
            m_deadline = now + kIdentificationPatience;
        }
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
        break;
    case Phase::Loading:
        if (m_watch.OnTick(now))
            Say(ProgressText(*m_watch.Latest()));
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
        m_com->CommandSetSquawking(true);
        return;
    }
    m_reported.Take(line);
    if (m_phase == Phase::Reading && m_reported.Complete())
        SettingsReported();
    else if (m_phase == Phase::Loading)
    {
        if (m_watch.OnAnswer(id, line.number))
            Say(ProgressText(*m_watch.Latest()));
        m_saves->TakeLine(line); // a chain's next value
        m_load.OnReport(line);
        Carry(m_load.Step(m_watch, Clock::now()));
    }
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
    wxTempFile file(m_path);
    if (!file.IsOpened() || !file.Write(SettingsFileText(m_reported, wxDateTime::Now()), wxConvUTF8) ||
        !file.Commit())
    {
        Finish(ExitFileFailed, wxString::Format(_("The settings could not be written to %s."), m_path));
        return;
    }
    Finish(ExitDone, wxString::Format(_("Settings saved to %s"), m_path));
}

void SettingsSession::StartLoad()
{
    const SettingsFileReading reading = ReadSettingsFile(m_fileText, m_reported.model);
    if (!reading.settings)
    {
        Finish(ExitFileFailed, wxString::Format(_("%s: %s"), m_path, reading.error));
        return;
    }
    m_file = *reading.settings;
    const std::vector<SettingComparison> rows = CompareSettings(m_reported, m_file);
    for (const SettingComparison& row : rows)
        if (row.differs)
            Say(wxString::Format(_("%s: %s on the device, %lld in the file"), SettingLabel(row.setting),
                                 row.device ? wxString::Format("%lld", *row.device) : _("not reported"),
                                 row.file));
    m_phase = Phase::Loading;
    Carry(m_load.Start(m_file, SavesFor(rows), Clock::now()));
}

void SettingsSession::Carry(SettingsLoad::Action action)
{
    while (action.what == SettingsLoad::Action::Send)
        action = m_load.Sent(m_saves->Start(action.save, ValuesOf(m_file)), m_watch, Clock::now());
    if (action.what != SettingsLoad::Action::Finished)
        return;
    for (SettingId setting : m_load.NotAsInFile())
        Say(wxString::Format(_("Not reported as in the file: %s"), SettingLabel(setting)));
    const int settings = static_cast<int>(m_load.AsInFile().size() + m_load.NotAsInFile().size());
    if (m_load.Succeeded())
        Finish(ExitDone, wxString::Format(_("Settings loaded: the device reports all %d settings as "
                                            "in the file"),
                                          settings));
    else
        Finish(ExitDeviceFailed,
               wxString::Format(_("Settings not loaded completely: the device reports %d of %d "
                                  "settings as in the file"),
                                static_cast<int>(m_load.AsInFile().size()), settings));
}
