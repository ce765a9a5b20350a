/*
 * Follows each kind of write to the device from sending to its answer or timeout, and words the
 * result for the technician. OnWritten starts or restarts the entry of its kind, OnAnswer moves it
 * on or confirms it, and OnTick marks it not confirmed once its deadline has passed. These calls
 * share the entries, the kind that changed last and the queue of battery writes. Latest and Of
 * hand out a copy of the progress, which ProgressText turns into a sentence.
 */
#include "device/RequestWatch.h"

#include <wx/intl.h>

#include <algorithm>

void RequestWatch::OnWritten(const WrittenRequest& request, Clock::time_point now)
{
    // Each kind has one entry, so a new write replaces the progress, deadline and expected value
    // of the one before it, whatever state that was in.
    Followed& followed = m_followed[static_cast<int>(request.kind)];
    followed.active = true;
    followed.progress = {request.kind, RequestProgress::Sending, request.index + 1, request.total};
    // Each value of a save starts the patience anew, so a long chain has three seconds per value,
    // not for the whole.
    followed.deadline = now + kPatience;
    followed.value = request.value;
    m_latest = request.kind;
    if (request.kind == RequestKind::BatterySchedule || request.kind == RequestKind::BatteryTest)
        m_batteryAnswersDue.push_back(request.kind);
}

bool RequestWatch::OnAnswer(int responseId, std::optional<long long> value)
{
    std::optional<WrittenRequest> answer = ClassifyAnswer(responseId);
    if (!answer)
        return false;
    // The answer to either battery write arrives classed as a schedule, so its kind is corrected
    // here before the entry is looked up. With a schedule and then a test written, the first
    // answer goes to the schedule and the second to the test.
    if (answer->kind == RequestKind::BatterySchedule)
    {
        if (!m_batteryAnswersDue.empty())
        {
            // The write leaves the queue even if the checks below then reject the answer;
            // otherwise the next battery answer would be matched with the wrong write.
            answer->kind = m_batteryAnswersDue.front();
            m_batteryAnswersDue.pop_front();
        }
        else if (m_batteryAnswerLate)
            answer->kind = *m_batteryAnswerLate;
        else
            return false;
        // The late write gets one chance: the next battery answer uses it up, even one matched
        // from the queue.
        m_batteryAnswerLate.reset();
    }

    // The answer's index counts from 0 and must fit the value written last: once value 4 of 9 has
    // gone out, another answer to value 3 no longer counts (2 + 1 is not 4).
    Followed& followed = m_followed[static_cast<int>(answer->kind)];
    // Only the answer to the value written last moves a save on: a late
    // answer to an earlier value, or one nobody waits for, changes nothing.
    if (!followed.active || followed.progress.state == RequestProgress::Confirmed ||
        answer->index + 1 != followed.progress.sent)
        return false;
    // An entry without a value accepts any number. One with a value needs it repeated: with 21
    // written, 20 does not confirm it, and neither does an answer that carries no number.
    if (followed.value && followed.value != value)
        return false;
    if (followed.progress.sent < followed.progress.total)
    {
        // The next value goes out in answer to this one; until it is written
        // the save is still on its way.
        if (followed.progress.state == RequestProgress::Sending)
            return false;
        // Only a save already marked not confirmed gets here: the late answer shows it as on its
        // way again. The deadline is renewed by OnWritten alone, when the next value goes out.
        followed.progress.state = RequestProgress::Sending;
    }
    else
        followed.progress.state = RequestProgress::Confirmed;
    m_latest = answer->kind;
    return true;
}

bool RequestWatch::OnTick(Clock::time_point now)
{
    bool changed = false;
    // Several entries can run out in one tick. All of them are marked, and the last in the order
    // of RequestKind becomes the latest.
    for (Followed& followed : m_followed)
        if (followed.active && followed.progress.state == RequestProgress::Sending &&
            now >= followed.deadline)
        {
            followed.progress.state = RequestProgress::NotConfirmed;
            m_latest = followed.progress.kind;
            changed = true;
            ForgetBatteryAnswersDue(followed.progress.kind);
        }
    return changed;
}

void RequestWatch::ForgetBatteryAnswersDue(RequestKind kind)
{
    if (kind != RequestKind::BatterySchedule && kind != RequestKind::BatteryTest)
        return;
    // Every queued write of the kind goes, not just the oldest: the deadline that ran out was that
    // of the last one, so the earlier ones are overdue as well. Writes of the other kind keep
    // their order.
    m_batteryAnswersDue.erase(std::remove(m_batteryAnswersDue.begin(), m_batteryAnswersDue.end(), kind),
                              m_batteryAnswersDue.end());
    // There is one slot: if both battery writes run out, the second to be marked replaces the
    // first.
    m_batteryAnswerLate = kind;
}

bool RequestWatch::Waiting() const
{
    // A write marked not confirmed no longer counts as waiting, though OnAnswer can still accept
    // its answer.
    for (const Followed& followed : m_followed)
        if (followed.active && followed.progress.state == RequestProgress::Sending)
            return true;
    return false;
}

void RequestWatch::Forget()
{
    m_followed = {};
    m_latest.reset();
    m_batteryAnswersDue.clear();
    m_batteryAnswerLate.reset();
}

std::optional<RequestProgress> RequestWatch::Of(RequestKind kind) const
{
    const Followed& followed = m_followed[static_cast<int>(kind)];
    if (!followed.active)
        return std::nullopt;
    return followed.progress;
}

std::optional<RequestProgress> RequestWatch::Latest() const
{
    if (!m_latest)
        return std::nullopt;
    // m_latest names only the kind, so the state is the one its entry has at the time of the call.
    return Of(*m_latest);
}

namespace
{
struct KindTexts
{
    const char* sending;
    const char* confirmed;
    const char* notConfirmed;
    // The same without the controls' advice, for a load.
    const char* notConfirmedInLoad = nullptr;
};

// wxTRANSLATE marks the texts for the catalogue; they are looked up when shown.
KindTexts TextsOf(RequestKind kind)
{
    // The placeholders must fit what ProgressText passes: two %d in the sending text of a save
    // with several values, one %d in the confirmed text of the sequence, none elsewhere.
    // Translations have to keep them too.
    switch (kind)
    {
    case RequestKind::Sequence:
        return {wxTRANSLATE("Saving the sequence: %d of %d values"),
                wxTRANSLATE("Sequence saved: the device confirmed all %d values"),
                wxTRANSLATE("The device has not confirmed the sequence. Save again, or cancel to "
                            "restore the values."),
                wxTRANSLATE("The device has not confirmed the sequence.")};
    case RequestKind::Delays:
        return {wxTRANSLATE("Saving the delays: %d of %d values"),
                wxTRANSLATE("Delays saved: the device confirmed both values"),
                wxTRANSLATE("The device has not confirmed the delays. Save again, or cancel to "
                            "restore the values."),
                wxTRANSLATE("The device has not confirmed the delays.")};
    case RequestKind::Threshold:
        return {wxTRANSLATE("Saving the fluid threshold"),
                wxTRANSLATE("Fluid threshold saved: the device confirmed it"),
                wxTRANSLATE("The device has not confirmed the fluid threshold. Save again, or "
                            "cancel to restore the value."),
                wxTRANSLATE("The device has not confirmed the fluid threshold.")};
    case RequestKind::Configuration:
        return {wxTRANSLATE("Sending the configuration word"),
                wxTRANSLATE("Configuration word saved: the device confirmed it"),
                wxTRANSLATE("The device has not confirmed the configuration word. Change the "
                            "setting again to send it again."),
                wxTRANSLATE("The device has not confirmed the configuration word.")};
    case RequestKind::Mode:
        return {wxTRANSLATE("Sending the operating mode"),
                wxTRANSLATE("Operating mode saved: the device confirmed it"),
                wxTRANSLATE("The device has not confirmed the operating mode. Choose the mode "
                            "again to send it again."),
                wxTRANSLATE("The device has not confirmed the operating mode.")};
    case RequestKind::OutputTest:
        return {wxTRANSLATE("Sending the output test"),
                wxTRANSLATE("Output test: the device confirmed it"),
                wxTRANSLATE("The device has not confirmed the output test. Click the output "
                            "again.")};
    case RequestKind::TestButton:
        return {wxTRANSLATE("Sending the test button setting"),
                wxTRANSLATE("Test button setting saved: the device confirmed it"),
                wxTRANSLATE("The device has not confirmed the test button setting. Click the "
                            "button again to send it again."),
                wxTRANSLATE("The device has not confirmed the test button setting.")};
    case RequestKind::BatterySchedule:
        return {wxTRANSLATE("Sending the battery test schedule"),
                wxTRANSLATE("Battery test schedule saved: the device confirmed it"),
                wxTRANSLATE("The device has not confirmed the battery test schedule. Choose it "
                            "again to send it again."),
                wxTRANSLATE("The device has not confirmed the battery test schedule.")};
    case RequestKind::BatteryTest:
        return {wxTRANSLATE("Starting the battery test"),
                wxTRANSLATE("Battery test: the device confirmed the start"),
                wxTRANSLATE("The device has not confirmed the battery test. Press the button "
                            "again.")};
    case RequestKind::Clock:
        return {wxTRANSLATE("Setting the device clock"),
                wxTRANSLATE("Device clock set: the device confirmed it"),
                wxTRANSLATE("The device has not confirmed the clock. Set it from the PC "
                            "again.")};
    case RequestKind::HemSetpoint:
        return {wxTRANSLATE("Sending the HEM setpoint"),
                wxTRANSLATE("HEM setpoint saved: the device confirmed it"),
                wxTRANSLATE("The device has not confirmed the HEM setpoint. Press Enter in its "
                            "field again.")};
    case RequestKind::ErrorReset:
        return {wxTRANSLATE("Resetting the device's error state"),
                wxTRANSLATE("Error state reset: the device confirmed it"),
                wxTRANSLATE("The device has not confirmed the error reset. Press \"reset error\" "
                            "again.")};
    case RequestKind::ServiceFinished:
        return {wxTRANSLATE("Marking the service as finished"),
                wxTRANSLATE("Service marked as finished: the device confirmed it"),
                wxTRANSLATE("The device has not confirmed that the service is finished. Press "
                            "\"finished\" again.")};
    }
    return {"", "", ""};
}
} // namespace

namespace
{
// A configuration write by what it changes.
wxString ChangedOptionsText(const RequestProgress& progress, ProgressReader reader,
                            const wxString& changed)
{
    // Only the sentence is looked up here; the text in changed goes in as it comes.
    switch (progress.state)
    {
    case RequestProgress::Sending: return wxString::Format(_("Sending %s"), changed);
    case RequestProgress::Confirmed:
        return wxString::Format(_("Saved %s: the device confirmed it"), changed);
    case RequestProgress::NotConfirmed:
        return reader == ProgressReader::Load
                   ? wxString::Format(_("The device has not confirmed %s."), changed)
                   : wxString::Format(_("The device has not confirmed %s. Change the setting again "
                                        "to send it again."),
                                      changed);
    }
    return wxString();
}
} // namespace

wxString ProgressText(const RequestProgress& progress, ProgressReader reader, const wxString& changed)
{
    // For other kinds changed has no effect, and when it is empty the general wording below is
    // used.
    if (progress.kind == RequestKind::Configuration && !changed.empty())
        return ChangedOptionsText(progress, reader, changed);
    const KindTexts texts = TextsOf(progress.kind);
    switch (progress.state)
    {
    case RequestProgress::Sending:
        // A save of one value uses its text as it stands, without Format. With 3 of 9 values
        // written the sequence reads "Saving the sequence: 3 of 9 values".
        return progress.total > 1
                   ? wxString::Format(wxGetTranslation(texts.sending), progress.sent, progress.total)
                   : wxGetTranslation(texts.sending);
    case RequestProgress::Confirmed:
        return progress.kind == RequestKind::Sequence
                   ? wxString::Format(wxGetTranslation(texts.confirmed), progress.total)
                   : wxGetTranslation(texts.confirmed);
    case RequestProgress::NotConfirmed:
        // Kinds that leave the load text null, such as the clock, show the text with its advice to
        // either reader.
        return wxGetTranslation(reader == ProgressReader::Load && texts.notConfirmedInLoad
                                    ? texts.notConfirmedInLoad
                                    : texts.notConfirmed);
    }
    return wxString();
}
