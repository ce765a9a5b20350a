#pragma once

#include "app/ExitCodes.h"
#include "device/DeviceSession.h"
#include "settings/OptionChanges.h"
#include "settings/SettingSaves.h"
#include "settings/SettingsFileOperation.h"

#include <memory>
#include <wx/event.h>
#include <wx/timer.h>

// The command line's settings transfer, without a window: the device session
// finds the device and has it identify itself as the window's does, then the
// same settings file operation writes its settings to a file or loads a file
// into it. Progress and errors go to standard error; the event loop ends when
// the job has, with ExitCode() as the program's result: ExitDone (for a load
// also when the device's firmware keeps settings of its own: they are named);
// ExitDeviceFailed when the device was not found, was in use, did not report
// or did not take the file; ExitFileRefused when the file cannot be read or
// written or is refused. A load into an armed building model is warned of, as
// the window does, and goes on.
class SettingsSession : public wxEvtHandler,
                        public ExitCodes,
                        private SessionListener,
                        private SettingsFileUser
{
public:
    enum class Job
    {
        Save,
        Load
    };

    // `program` is the program's name as the technician started it
    // (marrowby, marrowby-cli.exe): the advice to run it again names it.
    SettingsSession(Job job, const wxString& path, const wxString& program);
    ~SettingsSession() override;
    // False when the job ended before it began (a file refused); the loop is then not needed.
    bool Begin();
    int ExitCode() const { return m_exitCode; }

private:
    using Clock = DeviceSession::Clock;
    enum class Phase
    {
        Searching,
        Identifying,
        Transferring,
        Done
    };

    void OnTick(wxTimerEvent& event);
    void Finish(int exitCode, const wxString& message);

    // What the device session tells the command line
    void LinkDown() override;
    void LineNoted(const DeviceLine& line) override;
    void DeviceIdentified(const DeviceLine& identification, bool first) override;
    void ArmedAtConnection() override;
    void WriteSent(const WrittenRequest& request) override;
    void WriteProgressed() override;

    // What the settings file operation asks of the command line
    std::optional<Source> FileToLoad() override;
    std::optional<wxString> WhereToSave(const DeviceSettings& reported) override;
    bool LoadConfirmed(const wxString& fileName, const SettingsLoadPlan& plan) override;
    void ShowProgress(const wxString&) override {}
    void KeepTicking() override {}
    void Ended(const SettingsFileOutcome& outcome) override;

    Job m_job;
    wxString m_path;
    wxString m_program;
    std::unique_ptr<DeviceSession> m_session;
    std::unique_ptr<SettingSaves> m_saves;
    std::unique_ptr<SettingsFileOperation> m_operation;
    wxTimer m_timer;
    Phase m_phase = Phase::Searching;
    Clock::time_point m_deadline{};
    Clock::time_point m_nextSessionTick{};
    std::string m_fileBytes;
    // What the configuration write changes, named as the window's status line names it.
    OptionChanges m_optionChanges;
    int m_exitCode = ExitDeviceFailed;
};
