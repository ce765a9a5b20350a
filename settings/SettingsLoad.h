#pragma once

#include "device/DeviceLine.h"
#include "device/DeviceSettings.h"
#include "device/RequestWatch.h"

#include <vector>

// Loading a settings file into the device, one save after the other: each
// save is sent when the one before has been confirmed or given up on; then
// the device's next reports of every setting are awaited and compared with
// the file as the device keeps it (AsSaved). Fed with the request watch's
// state, the device's report lines and a clock; the caller carries out each
// save it asks for through SettingSaves.
class SettingsLoad
{
public:
    using Clock = RequestWatch::Clock;
    // A reporting device repeats every setting each second.
    static constexpr Clock::duration kReportPatience = std::chrono::seconds(10);

    struct Action
    {
        enum What
        {
            Wait,
            Send,    // send `save` now, then call Sent
            Finished // the outcome is ready
        } what = Wait;
        RequestKind save = RequestKind::Configuration;
    };

    Action Start(const DeviceSettings& file, std::vector<RequestKind> saves, Clock::time_point now);
    // Whether the save asked for was written at all; a save that could not be
    // written counts as not confirmed.
    Action Sent(bool written, const RequestWatch& watch, Clock::time_point now);
    // After every write, answer and tick the watch has seen.
    Action Step(const RequestWatch& watch, Clock::time_point now);
    // Every line from the device; reports count only once all saves are done.
    void OnReport(const DeviceLine& line);
    void OnReport(int responseId, const wxString& value);

    bool Running() const { return m_phase == Phase::Sending || m_phase == Phase::AwaitingReports; }
    bool Finished() const { return m_phase == Phase::Finished; }
    const std::vector<RequestKind>& NotConfirmed() const { return m_notConfirmed; }
    const std::vector<SettingId>& AsInFile() const { return m_asInFile; }
    const std::vector<SettingId>& NotAsInFile() const { return m_notAsInFile; }
    // Every save confirmed and every setting reported as in the file.
    bool Succeeded() const
    {
        return Finished() && m_notConfirmed.empty() && m_notAsInFile.empty();
    }

private:
    enum class Phase
    {
        Idle,
        Sending,
        AwaitingReports,
        Finished
    };
    Action NextSave(Clock::time_point now);
    void Conclude();

    Phase m_phase = Phase::Idle;
    DeviceSettings m_file;
    std::vector<RequestKind> m_saves;
    std::size_t m_next = 0;
    bool m_written = false; // the current save's first request is out
    DeviceSettings m_reported;
    Clock::time_point m_reportDeadline{};
    std::vector<RequestKind> m_notConfirmed;
    std::vector<SettingId> m_asInFile, m_notAsInFile;
};
