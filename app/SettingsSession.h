#pragma once

#include "app/ExitCodes.h"
#include "device/DeviceSettings.h"
#include "device/RequestWatch.h"
#include "link/Com.h"
#include "settings/OptionChanges.h"
#include "settings/SettingSaves.h"
#include "settings/SettingsLoad.h"
#include "settings/SettingsLoadPlan.h"

#include <memory>
#include <wx/event.h>
#include <wx/timer.h>

// The command line's settings transfer, without a window: finds the device
// as the window does, has it report its settings, then writes them to a file
// or loads a file into it through the same saves as the window's. Progress and errors go to standard error; the
// event loop ends when the job has, with ExitCode() as the program's result:
// ExitDone (for a load also when the device's firmware keeps settings of its
// own: they are named); ExitDeviceFailed when the device was not found, was
// in use, did not report or did not take the file; ExitFileRefused when the
// file cannot be read or written or is refused. A load into an armed building model is
// warned of, as the window does, and goes on.
class SettingsSession : public wxEvtHandler, public ExitCodes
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
    using Clock = RequestWatch::Clock;
    enum class Phase
    {
        Searching,
        Identifying,
        Reading,
        Loading,
        Done
    };

    void OnLine(ComEvent& event);
    void OnTick(wxTimerEvent& event);
    void OnWritten(const WrittenRequest& request);
    void AskForInputStates(Clock::time_point now);
    void SettingsReported();
    void SaveToFile();
    void StartLoad();
    void Carry(SettingsLoad::Action action);
    void Finish(int exitCode, const wxString& message);

    Job m_job;
    wxString m_path;
    wxString m_program;
    Com* m_com = nullptr;
    std::unique_ptr<SettingSaves> m_saves;
    wxTimer m_timer;
    Phase m_phase = Phase::Searching;
    Clock::time_point m_deadline{};
    Clock::time_point m_lastIdentification{};
    DeviceSettings m_reported;
    DeviceSettings m_file;
    SettingsLoadPlan m_plan; // what loading m_file does
    std::string m_fileBytes;
    RequestWatch m_watch;
    // What the configuration write changes, named as the window's status line names it.
    OptionChanges m_optionChanges;
    wxString m_optionsChanged;
    SettingsLoad m_load;
    int m_exitCode = ExitDeviceFailed;
    // Until the first readable input states after identification, on a load
    // into the building model: the load waits for the armed check.
    bool m_armedCheckPending = false;
    Clock::time_point m_lastInputRequest{};
};
