#pragma once

#include <cstdint>
#include <optional>

// A COM port's line settings as far as the link cares, apart from the
// system's own structure (link/WindowsComLineSettings copies between the
// two), so that the rules below build and are tested on every platform.

enum class ComStopBits : std::uint8_t
{
    One,
    OneAndHalf,
    Two
};

enum class ComParity : std::uint8_t
{
    None,
    Odd,
    Even,
    Mark,
    Space
};

// How the port drives one of its modem output lines (DTR, RTS).
enum class ComModemLine : std::uint8_t
{
    Low,
    High,
    Handshake, // the driver drives it for flow control
    Toggle     // RTS only: high while sending
};

struct ComLineSettings
{
    std::uint32_t baud = 0;
    std::uint8_t dataBits = 8;
    ComStopBits stopBits = ComStopBits::One;
    ComParity parity = ComParity::None;
    bool binary = true;
    bool parityChecked = false;
    bool ctsFlow = false;
    bool dsrFlow = false;
    bool dsrSensitive = false;
    bool xonXoffOut = false;
    bool xonXoffIn = false;
    bool errorsReplaced = false;
    bool nullsDropped = false;
    bool abortOnError = false;
    ComModemLine dtr = ComModemLine::Low;
    ComModemLine rts = ComModemLine::Low;
    char xonChar = 0;
    char xoffChar = 0;
};

// The character frame the link asks for with the bridge's values (word
// length 7 or 8, stop bits 0 = one or 2 = two, parity 0 none, 1 odd, 2 even).
struct ComFrame
{
    std::uint8_t dataBits;
    ComStopBits stopBits;
    ComParity parity;
};
// None where the values name no frame the bridge offers.
std::optional<ComFrame> FrameFor(std::uint8_t wordLength, std::uint8_t stopBits, std::uint8_t parity);

// What is written back for what the port reports: raw bytes at the reported
// rate and frame (no flow control, no character replaced or dropped, a line
// error does not stop the port), the modem lines as the vendor's library
// leaves them, and flow-control characters the system accepts.
ComLineSettings RawLine(ComLineSettings reported);
