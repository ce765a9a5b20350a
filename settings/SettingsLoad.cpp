/*
 * Runs a load as a state machine that sends nothing itself: it returns an Action, and the caller
 * carries it out and calls back. Start asks for the first save, Sent takes in whether it was
 * written, and Step moves on once the watch no longer shows it as sending. After the last save,
 * OnReport gathers values until they are complete or the deadline passes, and Conclude then sorts
 * the settings into the two result lists.
 */
#include "settings/SettingsLoad.h"

#include "settings/SettingSaves.h"
#include "settings/SettingsComparison.h"

SettingsLoad::Action SettingsLoad::Start(const DeviceSettings& file, std::vector<RequestKind> saves,
                                         Clock::time_point now)
{
    *this = SettingsLoad();
    m_file = AsSaved(file);
    m_saves = std::move(saves);
    m_phase = Phase::Sending;
    // With an empty list of saves this goes straight to awaiting reports and returns Wait.
    return NextSave(now);
}

SettingsLoad::Action SettingsLoad::NextSave(Clock::time_point now)
{
    m_written = false;
    if (m_next < m_saves.size())
        return {Action::Send, m_saves[m_next]};
    // What the device reports from now on was stored after the last save.
    m_phase = Phase::AwaitingReports;
    m_reported = DeviceSettings();
    m_reported.model = m_file.model;
    m_reportDeadline = now + kReportPatience;
    return {};
}

SettingsLoad::Action SettingsLoad::Sent(bool written, const RequestWatch& watch, Clock::time_point now)
{
    if (m_phase != Phase::Sending)
        return {};
    if (!written)
    {
        // A save that could not be written does not stop the load: with three saves and the second
        // unwritten, the third is still asked for.
        m_notConfirmed.push_back(m_saves[m_next++]);
        return NextSave(now);
    }
    m_written = true;
    // The watch may already have an end for this save, so it is looked at right away.
    return Step(watch, now);
}

SettingsLoad::Action SettingsLoad::Step(const RequestWatch& watch, Clock::time_point now)
{
    if (m_phase == Phase::Sending && m_written)
    {
        const std::optional<RequestProgress> progress = watch.Of(m_saves[m_next]);
        if (progress && progress->state == RequestProgress::Sending)
            return {};
        // Forgotten (the device went away) counts as not confirmed.
        if (!progress || progress->state == RequestProgress::NotConfirmed)
            m_notConfirmed.push_back(m_saves[m_next]);
        ++m_next;
        return NextSave(now);
    }
    if (m_phase == Phase::AwaitingReports && (m_reported.Complete() || now >= m_reportDeadline))
    {
        Conclude();
        return {Action::Finished};
    }
    return {};
}

void SettingsLoad::OnReport(const DeviceLine& line)
{
    if (m_phase == Phase::AwaitingReports)
        m_reported.Take(line);
}

void SettingsLoad::OnReport(int responseId, const wxString& value)
{
    if (m_phase == Phase::AwaitingReports)
        m_reported.TakeReport(responseId, value);
}

void SettingsLoad::Conclude()
{
    m_phase = Phase::Finished;
    for (int setting = 0; setting < SettingCount; ++setting)
    {
        const SettingId id = static_cast<SettingId>(setting);
        if (!ModelHasSetting(m_file.model, id))
            continue;
        // A setting without a value in the file counts as not as in the file; testing that first
        // also keeps the dereference valid.
        const bool asInFile = m_file.values[setting] &&
                              ReportedAs(m_file.model, id, m_reported.values[setting], *m_file.values[setting]);
        (asInFile ? m_asInFile : m_notAsInFile).push_back(id);
    }
}
