#include "link/bridge/ComLineSettings.h"

namespace
{
// The usual XON and XOFF (DC1, DC3), set although XON/XOFF flow control is
// off: the system refuses line settings whose two are equal, and a driver
// may report both as 0, whose port would then never take its settings.
constexpr char kXon = 0x11;
constexpr char kXoff = 0x13;
} // namespace

std::optional<ComFrame> FrameFor(std::uint8_t wordLength, std::uint8_t stopBits, std::uint8_t parity)
{
    if ((wordLength != 7 && wordLength != 8) || (stopBits != 0 && stopBits != 2) || parity > 2)
        return std::nullopt;
    const ComParity parities[] = {ComParity::None, ComParity::Odd, ComParity::Even};
    return ComFrame{wordLength, stopBits == 2 ? ComStopBits::Two : ComStopBits::One, parities[parity]};
}

ComLineSettings RawLine(ComLineSettings reported)
{
    ComLineSettings line = reported;
    line.binary = true;
    line.parityChecked = reported.parity != ComParity::None;
    line.ctsFlow = false;
    line.dsrFlow = false;
    line.dsrSensitive = false;
    line.xonXoffOut = false;
    line.xonXoffIn = false;
    line.errorsReplaced = false;
    line.nullsDropped = false;
    // With abort-on-error the driver fails every read and write after one
    // framing or overrun error until the error is cleared.
    line.abortOnError = false;
    // The vendor's library opens a device without raising DTR or RTS: it has
    // calls of its own for them, which the link never makes. The COM port
    // keeps them low too, so the device sees the same lines whichever of the
    // vendor's drivers is installed.
    line.dtr = ComModemLine::Low;
    line.rts = ComModemLine::Low;
    line.xonChar = kXon;
    line.xoffChar = kXoff;
    return line;
}
