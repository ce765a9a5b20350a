#pragma once

#include <cstddef>
#include <cstdint>

// What the window does next for a firmware update: which bytes of the file go
// out as a packet (or the closing request), and what happens to the packet
// time-out. The address of a packet is the low 16 bits of its offset.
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

    std::uint16_t Address() const { return static_cast<std::uint16_t>(offset & 0xffffU); }

    bool operator==(const FirmwareStep& other) const
    {
        return send == other.send && offset == other.offset && length == other.length &&
               timer == other.timer;
    }
};

// One firmware update from start to the device's answer to the closing
// request, with one packet in flight at a time. It knows offsets only; the
// window reads the bytes, writes them and runs the timer.
//
// A refused or unanswered packet goes out again exactly as before: the same
// offset, the same length. Once the whole file is acknowledged, the closing
// request follows; if that goes unanswered, the last packet is sent again and,
// once answered (acknowledged or refused), the closing request.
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
    // An acknowledgement of the packet in flight; `accepted` when its text ends in "ok".
    FirmwareStep OnAcknowledgement(bool accepted);
    // An acknowledgement naming the packet it answers. One that names another
    // packet changes nothing: it is a late answer to a packet already sent
    // again, and taking it for the packet in flight would skip a packet the
    // device may never have stored.
    FirmwareStep OnAcknowledgement(std::uint16_t address, bool accepted);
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
    FirmwareStep SendPacketAt(std::uint64_t offset);
    FirmwareStep SendClosingRequest();
    FirmwareStep Repeat();
    std::size_t PacketLength(std::uint64_t offset) const;

    State m_state = State::Idle;
    std::uint64_t m_fileSize = 0;
    std::uint64_t m_packetOffset = 0; // of the packet sent last
    std::uint64_t m_acknowledged = 0;
    unsigned m_repeats = 0;
};
