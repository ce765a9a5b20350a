#pragma once

#include "link/RequestKind.h"

#include <array>
#include <chrono>
#include <deque>
#include <optional>
#include <wx/string.h>

// What the technician sees of a write: sent and waiting, confirmed by the
// device, or left without an answer for too long.
struct RequestProgress
{
    enum State
    {
        Sending,
        Confirmed,
        NotConfirmed
    };
    RequestKind kind;
    State state;
    int sent;  // values of the save written so far
    int total; // values the save has
};

// Follows every write to the device until its answer: fed with each request
// written (as the link reports it), each line received and a clock tick.
// Only the answer to a write confirms it: the setpoint's answer when it
// repeats the value written (a read of the setpoint is answered alike), and
// the battery answer, which a schedule and a test share, for the write it
// answers in the order they went out. A save whose next answer
// has not come within three seconds of its last write counts as not
// confirmed; an answer that comes later still confirms it. A battery write
// not confirmed leaves the order: its answer lost, it would make every later
// battery answer confirm the write before the one it answers. Each kind of write
// is followed on its own, so a chain and a click in between both end visibly.
class RequestWatch
{
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kPatience = std::chrono::seconds(3);

    // A write always changes what the technician sees; the others return
    // true when it has changed.
    void OnWritten(const WrittenRequest& request, Clock::time_point now);
    // The line's event id and, where it carries one, its number.
    bool OnAnswer(int responseId, std::optional<long long> value = std::nullopt);
    bool OnTick(Clock::time_point now);
    // The device went away: nothing is waited for any more.
    void Forget();

    // Some write still waits for its answer.
    bool Waiting() const;
    // The write that changed last, if any.
    std::optional<RequestProgress> Latest() const;
    std::optional<RequestProgress> Of(RequestKind kind) const;

private:
    // A battery write not confirmed in time: no answer is awaited for it any more.
    void ForgetBatteryAnswersDue(RequestKind kind);

    struct Followed
    {
        bool active = false;
        RequestProgress progress{};
        Clock::time_point deadline{};
        std::optional<long long> value; // what its answer must repeat
    };
    static constexpr int kKinds = static_cast<int>(RequestKind::ServiceFinished) + 1;
    std::array<Followed, kKinds> m_followed{};
    std::optional<RequestKind> m_latest;
    // The battery writes still to be answered, oldest first.
    std::deque<RequestKind> m_batteryAnswersDue;
    // The battery write last reported not confirmed, which an answer coming
    // while no other is due still confirms.
    std::optional<RequestKind> m_batteryAnswerLate;
};

// Who reads of a write that was not confirmed, and so what advice follows:
// the technician at the Settings page's controls ("Save again, or cancel"),
// or one who loaded a settings file (in the window or on the command line),
// where the save went out with the file's values and the load's outcome
// says what to do.
enum class ProgressReader
{
    Controls,
    Load
};

// The status line's text for a write's progress, translated. `changed`
// names what a configuration write changes (OptionChanges); without it the
// configuration word is named as a whole.
wxString ProgressText(const RequestProgress& progress, ProgressReader reader = ProgressReader::Controls,
                      const wxString& changed = wxString());
