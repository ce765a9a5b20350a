#pragma once

#include <wx/string.h>

#include <chrono>
#include <optional>

// The update's last step. Once the device has answered the closing request it
// stores its new firmware and restarts; an identification asked for before the
// restart may still be answered by the old firmware. So the window asks only
// once the restart is behind it: the link went and came back (the bridge
// restarted with the device), or a device has had the time it takes to
// restart. The first identification after that says how the update ended.
class RestartWatch
{
public:
    // Storing an image and restarting takes a device a few seconds at most;
    // where the bridge stays connected through it, nothing else tells the
    // window that it is over.
    static constexpr std::chrono::milliseconds kRestartTime{3000};

    enum class State
    {
        Idle,       // no update answered by the device, or its ending told
        Restarting, // the closing request answered: asking would reach the old firmware
        Restarted,  // waiting for the restarted device to identify itself
    };

    struct Ending
    {
        wxString text; // for the technician
        bool doubtful = false; // the device still runs the version it ran before
    };

    // The device answered the closing request; before the update it ran
    // `versionBefore` (empty: unknown).
    void Closed(const wxString& versionBefore);
    // The restart time has passed, or the link went: the device has restarted.
    void RestartBehind();
    // A device identified itself, running `version` (empty: it names none).
    // After the restart, how the update ended; nothing otherwise.
    std::optional<Ending> Identified(const wxString& version, const wxString& identification);
    // Another update starts, or the technician cancelled the wait.
    void Forget() { m_state = State::Idle; }

    State GetState() const { return m_state; }

private:
    State m_state = State::Idle;
    wxString m_versionBefore;
};
