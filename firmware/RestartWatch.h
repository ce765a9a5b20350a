#pragma once

#include <wx/string.h>

#include <chrono>
#include <optional>

// The update's last step. Once the device has answered the closing request it
// stores its new firmware and restarts; an identification asked for before the
// restart may still be answered by the old firmware. So the window asks only
// once the restart may be behind it: the link went and came back (the bridge
// restarted with the device), or the usual restart time has passed. A new
// version then tells the update's ending at once. The version from before is
// believed only from a device that has surely restarted (its link went and
// came back), or once the longest restart time has passed: before that, a
// device slow to store its image may still answer with its old firmware. A
// new version reported after the window said otherwise corrects its word.
class RestartWatch
{
public:
    // Storing an image and restarting takes a device a few seconds, seldom
    // more; where the bridge stays connected through it, only asking tells
    // the window that it is over.
    static constexpr std::chrono::milliseconds kRestartTime{3000};
    // No device takes longer than this to store its image and restart.
    static constexpr std::chrono::milliseconds kLongestRestart{60000};

    enum class State
    {
        Idle,       // no update answered by the device, or its ending told
        Restarting, // the closing request answered: asking would reach the old firmware
        Asking,     // the restart may be behind: asked until a new version or the longest time
        Reconnected, // the link went: the next identification is the restarted device's own
        Doubting,   // the ending told was a doubt: a new version reported later corrects it
    };

    struct Ending
    {
        wxString text;          // for the technician
        bool doubtful = false;  // the device still runs the version it ran before, or has not said
        bool final = true;      // false: a word while the watch goes on waiting
    };

    // The device answered the closing request; before the update it ran
    // `versionBefore` (empty: unknown).
    void Closed(const wxString& versionBefore);
    // The usual restart time has passed.
    void RestartBehind();
    // The link went: the device restarts, or has.
    void LinkWent();
    // The longest restart time has passed: what the device said last counts.
    std::optional<Ending> LongestRestartPassed();
    // A device identified itself, running `version` (empty: it names none).
    std::optional<Ending> Identified(const wxString& version, const wxString& identification);
    // Another update starts, or the technician cancelled the wait.
    void Forget() { m_state = State::Idle; }

    State GetState() const { return m_state; }
    // The supervision asks the device who it is on every tick.
    bool AsksIdentification() const { return m_state == State::Asking; }

private:
    State m_state = State::Idle;
    wxString m_versionBefore;
    bool m_oldVersionSeen = false; // since the restart time passed
};
