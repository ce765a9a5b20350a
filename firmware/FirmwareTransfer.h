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
// packet is in flight. Each ignored answer costs at most that packet's
// time-out; every other answer is judged by its ending: whatever a device
// puts before "ok", an update cannot stall. While the closing request is in
// flight, no answer to a packet is taken for anything (each copy of the last
// packet is stored by then): the closing request goes out again only after
// its time-out and an answer to the last packet sent again.
class FirmwareTransfer
{
public:
    enum class State
    {
        Idle,
        Sending,
        Closing,
        Finished
    };

    static constexpr std::size_t kPacketBytes = 16;

    // Only from Idle, and for a file of at least one byte.
    FirmwareStep Start(std::uint64_t fileSize);
    FirmwareStep OnAcknowledgement(const FirmwareAcknowledgement& answer);
    // An answer naming no packet; `accepted` when its text ends in "ok".
    FirmwareStep OnAcknowledgement(bool accepted) { return OnAcknowledgement({std::nullopt, accepted}); }
    FirmwareStep OnTimeout();
    // The device's answer to the closing request.
    FirmwareStep OnClosingAnswer();
    FirmwareStep OnCancel();

    State GetState() const { return m_state; }
    std::uint64_t FileSize() const { return m_fileSize; }
    // Bytes the device has acknowledged.
    std::uint64_t BytesAcknowledged() const { return m_acknowledged; }
    // Packets and closing requests sent again after a refusal or a time-out.
    unsigned Repeats() const { return m_repeats; }

private:
    FirmwareStep SendNextPacket(std::uint64_t offset);
    FirmwareStep SendPacket() const;
    FirmwareStep SendClosingRequest();
    FirmwareStep Repeat();
    std::size_t PacketLength(std::uint64_t offset) const;

    State m_state = State::Idle;
    std::uint64_t m_fileSize = 0;
    std::uint64_t m_packetOffset = 0; // of the packet sent last
    std::uint64_t m_acknowledged = 0;
    unsigned m_repeats = 0;
    unsigned m_copies = 0;          // of the packet sent last
    unsigned m_answersNamingIt = 0; // received since its first copy went out
    unsigned m_lateAnswersDue = 0;  // naming the packet before the one in flight
    bool m_closingRequestInFlight = false;
};
