#pragma once

#include "device/DeviceSession.h"
#include "settings/SettingSaves.h"
#include "settings/SettingsLoad.h"
#include "settings/SettingsLoadPlan.h"

#include <optional>
#include <string>
#include <wx/string.h>

// How a settings file to or from the device ended, for its user to say.
struct SettingsFileOutcome
{
    enum class Kind
    {
        Saved,            // written to `file`
        Loaded,           // the load ran to its end; the operation's load and plan say how it went
        Cancelled,        // no file chosen, or the load not confirmed: nothing more to say
        FirmwareUpdating, // other writes are held for a firmware update
        NoDevice,
        NotReported,      // the device did not report every setting in time
        LinkLost,         // before anything was written to the device or the file
        LinkLostInLoad,   // part of the file may have reached the device
        FileRefused,      // the file does not suit the device: `reason`
        NotWritten,       // the settings could not be written to `file`: `reason` when known
    };
    Kind kind = Kind::Cancelled;
    bool load = false; // else a save
    wxString file;     // the path written, or the name of the file loaded
    wxString reason;
};

// What a settings file to or from the device asks of the program it runs in:
// the window's dialogs, the command line's arguments.
class SettingsFileUser
{
public:
    virtual ~SettingsFileUser() = default;
    struct Source
    {
        wxString name; // for the technician
        std::string bytes;
    };
    // The file to load; nothing when none was chosen or it could not be read
    // (the user has said why).
    virtual std::optional<Source> FileToLoad() = 0;
    // Where the settings as the device reported them are written; nothing
    // when no place was chosen.
    virtual std::optional<wxString> WhereToSave(const DeviceSettings& reported) = 0;
    // Whether the load goes ahead, what it changes shown.
    virtual bool LoadConfirmed(const wxString& fileName, const SettingsLoadPlan& plan) = 0;
    // What the transfer waits for, or empty once it waits no more.
    virtual void ShowProgress(const wxString& text) = 0;
    // The transfer waits for something: Tick it until it ends.
    virtual void KeepTicking() = 0;
    virtual void Ended(const SettingsFileOutcome& outcome) = 0;
};

// "Save settings..." and "Load settings...", in the window and on the
// command line alike: the settings the device reports, to a file; a file
// checked against the device, compared with what it reports, and what
// differs sent through the one save path with the file's values, then the
// device's reports compared with the file. Both need every setting reported:
// until the device has reported them (after a connection, an unplug or a
// firmware update it has not), they wait for its reports, for as long as a
// reporting device takes to repeat every setting. A transfer belongs to the
// device it was started for: a lost link ends it, and nothing more of it
// goes out. One outcome ends each.
class SettingsFileOperation : public SessionOperation
{
public:
    using Clock = RequestWatch::Clock;
    static constexpr Clock::duration kReportPatience = SettingsLoad::kReportPatience;

    SettingsFileOperation(DeviceSession& session, SettingSaves& saves, SettingsFileUser& user);

    void Save();
    void Load();
    void Tick(Clock::time_point now);
    // Waiting for the device's reports or loading a file.
    bool Busy() const { return m_awaiting != Awaiting::Nothing || m_load.Running(); }
    const SettingsLoad& CurrentLoad() const { return m_load; }
    const SettingsLoadPlan& Plan() const { return m_plan; }

    void TakeLine(const DeviceLine& line) override;
    void LinkLost() override;

private:
    enum class Awaiting
    {
        Nothing,
        ReportsToSave,
        ReportsToLoad
    };
    // Why no transfer can start now; nothing when one can.
    std::optional<SettingsFileOutcome::Kind> Refusal() const;
    void AwaitReports(Awaiting purpose);
    void ReportsComplete(Awaiting purpose);
    void SaveToFile();
    void CompareAndLoad();
    void Step(SettingsLoad::Action action);
    void End(SettingsFileOutcome outcome);
    void End(SettingsFileOutcome::Kind kind, bool load, const wxString& file = wxString(),
             const wxString& reason = wxString());

    DeviceSession& m_session;
    SettingSaves& m_saves;
    SettingsFileUser& m_user;
    Awaiting m_awaiting = Awaiting::Nothing;
    Clock::time_point m_reportsDeadline{};
    // Lost links counted, so that a dialog open while the link went learns it.
    unsigned m_linksLost = 0;
    SettingsLoad m_load;
    DeviceSettings m_file; // the file chosen
    wxString m_fileName;
    SettingsLoadPlan m_plan; // what loading it does
};

// Why no settings file can be written at the path, checked before it is
// written; empty when nothing speaks against it. A folder could not be
// replaced, and the temporary file made beside it would be left behind.
wxString UnwritablePathMessage(const wxString& path);
