#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

// The address a packet carries: the low 16 bits of its offset in the file.
inline std::uint16_t AddressOf(std::uint64_t offset)
{
    return static_cast<std::uint16_t>(offset & 0xffffU);
}

// What the window does next for a firmware update: which bytes of the file go
// out as a packet (or the closing request), and what happens to the packet
// time-out.
struct FirmwareStep
{
    enum class Send
    {
        Nothing,
        Packet,
        ClosingRequest
    };
    enum class Timer
    {
        Keep,
        Start, // one shot of the packet time-out, restarted if running
        Stop
    };

    Send send = Send::Nothing;
    std::uint64_t offset = 0; // of the packet in the file
    std::size_t length = 0;   // 1..16 bytes
    Timer timer = Timer::Keep;

    std::uint16_t Address() const { return AddressOf(offset); }

    bool operator==(const FirmwareStep& other) const
    {
        return send == other.send && offset == other.offset && length == other.length &&
               timer == other.timer;
    }
};

// The device's answer to a firmware packet. Only its ending is defined: "ok"
// when the packet was stored, anything else when not. What comes before it
// may name a packet, but devices differ in which (the one answered, the one
// expected next, a counter), so it decides nothing on its own.
struct FirmwareAcknowledgement
{
    // The answer's first four characters, when they are hexadecimal digits.
    std::optional<std::uint16_t> address;
    bool accepted = false;
};

// One firmware update from start to the device's answer to the closing
// request, with one packet in flight at a time. It knows offsets only; the
// window reads the bytes, writes them and runs the timer.
//
// A refused or unanswered packet goes out again exactly as before: the same
// offset, the same length. Once the whole file is acknowledged, the closing
// request follows; if that goes unanswered, the last packet is sent again and,
// once answered (acknowledged or refused), the closing request.
//
// A device may answer every copy of a packet, the first answers late: one
// slow to store a packet gets it three times in two time-outs. Taken for the
// next packet's, such an answer would move on past a packet the device may
// have refused. So once a packet is accepted by an answer naming it, as many
// further answers naming it are ignored as copies of it can still be
// answered (those sent less those whose answer named it), while the next
// packet is in flight. An answer that names no packet, or another one,
// cannot be told from a late one: once such an answer accepts a packet with
// copies still unanswered, the next packet waits until they are answered or a
// time-out has passed. Each ignored answer or wait costs at most one time-out;
// every other answer is judged by its ending: whatever a device puts before
// "ok", an update cannot stall. While the closing request is in flight, no
// answer to a packet is taken for anything (each copy of the last packet is
// stored by then): the closing request goes out again only after its time-out
// and an answer to the last packet sent again.
//
// A packet refused kMostRefusals times is not refused for noise on the line:
// the device does not take it at all (it restarted and waits for a whole
// image, say), and the update stops. A lost link pauses the update: nothing
// goes out until a device is back and has identified itself; the same model
// gets the packet in hand again, another model nothing, and the update stops.
class FirmwareTransfer
{
public:
    enum class State
    {
        Idle,
        Sending,
        Closing,
        Finished,
        Stopped // by the transfer itself: see WhyStopped
    };
    enum class StopReason
    {
        None,
        KeepsRefusing, // one packet, kMostRefusals times
        OtherModel     // another model came back after the link was lost
    };

    static constexpr std::size_t kPacketBytes = 16;
    // A noisy line refuses a packet now and then, seldom twice in a row.
    static constexpr unsigned kMostRefusals = 10;

    // Only from Idle or Stopped, and for a file of at least one byte.
    FirmwareStep Start(std::uint64_t fileSize);
    FirmwareStep OnAcknowledgement(const FirmwareAcknowledgement& answer);
    // An answer naming no packet; `accepted` when its text ends in "ok".
    FirmwareStep OnAcknowledgement(bool accepted) { return OnAcknowledgement({std::nullopt, accepted}); }
    FirmwareStep OnTimeout();
    // The device's answer to the closing request.
    FirmwareStep OnClosingAnswer();
    FirmwareStep OnCancel();
    // The link went: nothing goes out until OnDeviceBack.
    FirmwareStep OnLinkLost();
    // After a lost link, a device identified itself: of the model the update
    // was started for, or another one.
    FirmwareStep OnDeviceBack(bool sameModel);

    State GetState() const { return m_state; }
    // Packets or the closing request are on their way, or wait for the link.
    bool Running() const { return m_state == State::Sending || m_state == State::Closing; }
    bool Paused() const { return m_paused; }
    StopReason WhyStopped() const { return m_stopReason; }
    std::uint64_t FileSize() const { return m_fileSize; }
    // Bytes the device has acknowledged.
    std::uint64_t BytesAcknowledged() const { return m_acknowledged; }
    // Packets and closing requests sent again after a refusal, a time-out or
    // a lost link.
    unsigned Repeats() const { return m_repeats; }
    // The address of the packet in hand (sent last, or next once the link is back).
    std::uint16_t PacketAddress() const { return AddressOf(m_packetOffset); }

private:
    FirmwareStep OnAnswerToPacket(const FirmwareAcknowledgement& answer);
    FirmwareStep OnAnswerInClosing(const FirmwareAcknowledgement& answer);
    FirmwareStep Refused();
    // The packet in hand is acknowledged: the next one, or the closing request.
    FirmwareStep MoveOn();
    void TakeNextPacket();
    FirmwareStep SendPacket() const;
    FirmwareStep SendClosingRequest();
    FirmwareStep Repeat();
    FirmwareStep Stop(StopReason reason);
    std::size_t PacketLength(std::uint64_t offset) const;

    State m_state = State::Idle;
    StopReason m_stopReason = StopReason::None;
    std::uint64_t m_fileSize = 0;
    std::uint64_t m_packetOffset = 0; // of the packet in hand
    std::uint64_t m_acknowledged = 0;
    unsigned m_repeats = 0;
    unsigned m_copies = 0;          // of the packet in hand, sent
    unsigned m_answers = 0;         // received since its first copy went out
    unsigned m_answersNamingIt = 0; // of those, naming it
    unsigned m_refusals = 0;        // of the packet in hand
    unsigned m_lateAnswersDue = 0;  // naming the packet before the one in flight
    unsigned m_answersAwaited = 0;  // while the next packet waits for them
    bool m_closingRequestInFlight = false;
    bool m_paused = false;
};
