#include "settings/SettingsFileOperation.h"

#include "link/ModelNames.h"
#include "settings/SettingsFile.h"

#include <utility>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/textfile.h>

namespace
{
// Written beside the chosen file and put in its place only when complete: a
// commit fails, leaving the file as it was, where the target cannot be replaced.
bool WriteWholeFile(const wxString& path, const wxString& text)
{
    wxTempFile file(path);
    return file.IsOpened() && file.Write(text, wxConvUTF8) && file.Commit();
}
} // namespace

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

SettingsFileOperation::SettingsFileOperation(DeviceSession& session, SettingSaves& saves, SettingsFileUser& user)
    : m_session(session), m_saves(saves), m_user(user)
{
}

std::optional<SettingsFileOutcome::Kind> SettingsFileOperation::Refusal() const
{
    if (m_session.Link().OtherWritesHeld())
        return SettingsFileOutcome::Kind::FirmwareUpdating;
    if (!m_session.Link().IsOpen() || m_session.Reported().model == DeviceTypes::DeviceNone)
        return SettingsFileOutcome::Kind::NoDevice;
    return std::nullopt;
}

void SettingsFileOperation::Save()
{
    if (Busy())
        return;
    if (const std::optional<SettingsFileOutcome::Kind> refusal = Refusal())
        return m_user.Ended({*refusal, false, wxString(), wxString()});
    if (!m_session.Reported().Complete())
        return AwaitReports(Awaiting::ReportsToSave);
    SaveToFile();
}

void SettingsFileOperation::Load()
{
    if (Busy())
        return;
    if (const std::optional<SettingsFileOutcome::Kind> refusal = Refusal())
        return m_user.Ended({*refusal, true, wxString(), wxString()});
    // The device reports while the file is chosen, so that the comparison
    // seldom has to wait for it.
    m_session.TransferWantsReports(true);
    const unsigned linksLost = m_linksLost;
    const std::optional<SettingsFileUser::Source> source = m_user.FileToLoad();
    if (!source)
        return End(SettingsFileOutcome::Kind::Cancelled, true);
    if (m_linksLost != linksLost)
        return End(SettingsFileOutcome::Kind::LinkLost, true);
    const SettingsFileReading reading = ReadSettingsFileBytes(source->bytes, m_session.Model());
    if (!reading.settings)
        return End(SettingsFileOutcome::Kind::FileRefused, true, source->name, reading.error);
    m_file = *reading.settings;
    m_fileName = source->name;
    if (!m_session.Reported().Complete())
        return AwaitReports(Awaiting::ReportsToLoad);
    CompareAndLoad();
}

void SettingsFileOperation::AwaitReports(Awaiting purpose)
{
    m_awaiting = purpose;
    m_reportsDeadline = Clock::now() + kReportPatience;
    m_session.TransferWantsReports(true);
    m_user.ShowProgress(_("Waiting for the device to report all its settings..."));
    m_user.KeepTicking();
}

void SettingsFileOperation::TakeLine(const DeviceLine& line)
{
    if (m_awaiting != Awaiting::Nothing && m_session.Reported().Complete())
    {
        const Awaiting purpose = m_awaiting;
        m_awaiting = Awaiting::Nothing;
        // Not within the line's own handling: a dialog may open next.
        m_session.CallAfter([this, purpose, linksLost = m_linksLost] {
            if (m_linksLost == linksLost)
                ReportsComplete(purpose);
            else
                End(SettingsFileOutcome::Kind::LinkLost, purpose == Awaiting::ReportsToLoad);
        });
    }
    if (!m_load.Running())
        return;
    m_load.OnReport(line);
    // After the line's own taker: a chain's last answer ends its save first.
    m_session.CallAfter([this] { Tick(Clock::now()); });
}

void SettingsFileOperation::ReportsComplete(Awaiting purpose)
{
    m_user.ShowProgress(wxEmptyString);
    if (purpose == Awaiting::ReportsToSave)
        SaveToFile();
    else
        CompareAndLoad();
}

void SettingsFileOperation::Tick(Clock::time_point now)
{
    if (m_awaiting != Awaiting::Nothing && now >= m_reportsDeadline)
        End(SettingsFileOutcome::Kind::NotReported, std::exchange(m_awaiting, Awaiting::Nothing) ==
                                                        Awaiting::ReportsToLoad);
    if (m_load.Running())
        Step(m_load.Step(m_session.Writes(), now));
}

void SettingsFileOperation::LinkLost()
{
    ++m_linksLost;
    if (m_load.Running())
    {
        m_load = SettingsLoad();
        return End(SettingsFileOutcome::Kind::LinkLostInLoad, true, m_fileName);
    }
    if (m_awaiting != Awaiting::Nothing)
        End(SettingsFileOutcome::Kind::LinkLost,
            std::exchange(m_awaiting, Awaiting::Nothing) == Awaiting::ReportsToLoad);
}

void SettingsFileOperation::SaveToFile()
{
    // Taken now: the device may report other values while a dialog is open.
    const DeviceSettings reported = m_session.Reported();
    const std::optional<wxString> path = m_user.WhereToSave(reported);
    m_session.TransferWantsReports(false);
    if (!path)
        return End(SettingsFileOutcome::Kind::Cancelled, false);
    // Checked again: the device took its time, and the path may have changed.
    const wxString refusal = UnwritablePathMessage(*path);
    if (!refusal.empty())
        return End(SettingsFileOutcome::Kind::NotWritten, false, *path, refusal);
    wxLogNull quiet; // the one message is the user's
    if (!WriteWholeFile(*path, SettingsFileText(reported, wxDateTime::Now())))
        return End(SettingsFileOutcome::Kind::NotWritten, false, *path);
    End(SettingsFileOutcome::Kind::Saved, false, *path);
}

void SettingsFileOperation::CompareAndLoad()
{
    // The file was checked against the device's model when it was read; the
    // device reporting now must still be of that model.
    const DeviceSettings& reported = m_session.Reported();
    if (m_file.model != reported.model)
        return End(SettingsFileOutcome::Kind::FileRefused, true, m_fileName,
                   wxString::Format(_("The file is for a %s, but the device is a %s."), ModelName(m_file.model),
                                    ModelName(reported.model)));
    m_plan = PlanSettingsLoad(reported, m_file);
    const unsigned linksLost = m_linksLost;
    if (!m_user.LoadConfirmed(m_fileName, m_plan))
        return End(SettingsFileOutcome::Kind::Cancelled, true);
    if (m_linksLost != linksLost)
        return End(SettingsFileOutcome::Kind::LinkLost, true);
    m_user.KeepTicking();
    Step(m_load.Start(m_plan.file, m_plan.saves, Clock::now()));
}

// Each save goes out with the file's values, not through the page's controls.
void SettingsFileOperation::Step(SettingsLoad::Action action)
{
    while (action.what == SettingsLoad::Action::Send)
        action = m_load.Sent(m_saves.Start(action.save, ValuesOf(m_plan.file)), m_session.Writes(), Clock::now());
    if (action.what == SettingsLoad::Action::Finished)
        End(SettingsFileOutcome::Kind::Loaded, true, m_fileName);
}

// The page shown decides about the device's reports again.
void SettingsFileOperation::End(SettingsFileOutcome outcome)
{
    m_session.TransferWantsReports(false);
    m_user.Ended(outcome);
}

void SettingsFileOperation::End(SettingsFileOutcome::Kind kind, bool load, const wxString& file,
                                const wxString& reason)
{
    End(SettingsFileOutcome{kind, load, file, reason});
}
