/*
 * Translates a DCB into ComLineSettings and back, field by field. The two directions mirror each
 * other through paired helpers for the DTR, RTS and stop-bit codes, so a setting added to one
 * direction belongs in the other too. Nothing here touches a port: a caller reads the DCB from the
 * system, converts it, changes the view, copies it back into the same DCB and hands that to the
 * system.
 */
#include "link/bridge/WindowsComLineSettings.h"

namespace
{
ComModemLine FromDtrControl(DWORD control)
{
    switch (control)
    {
    case DTR_CONTROL_ENABLE:
        return ComModemLine::High;
    case DTR_CONTROL_HANDSHAKE:
        return ComModemLine::Handshake;
    // DTR_CONTROL_DISABLE comes here, and so does 3, which the two-bit field can hold but the
    // system does not name.
    default:
        return ComModemLine::Low;
    }
}

ComModemLine FromRtsControl(DWORD control)
{
    switch (control)
    {
    case RTS_CONTROL_ENABLE:
        return ComModemLine::High;
    case RTS_CONTROL_HANDSHAKE:
        return ComModemLine::Handshake;
    case RTS_CONTROL_TOGGLE:
        return ComModemLine::Toggle;
    default:
        return ComModemLine::Low;
    }
}

DWORD DtrControl(ComModemLine line)
{
    switch (line)
    {
    case ComModemLine::High:
        return DTR_CONTROL_ENABLE;
    case ComModemLine::Handshake:
        return DTR_CONTROL_HANDSHAKE;
    // Low, and also Toggle, which only RTS has: a Toggle given for DTR is written as disabled and
    // reads back as Low.
    default:
        return DTR_CONTROL_DISABLE;
    }
}

DWORD RtsControl(ComModemLine line)
{
    switch (line)
    {
    case ComModemLine::High:
        return RTS_CONTROL_ENABLE;
    case ComModemLine::Handshake:
        return RTS_CONTROL_HANDSHAKE;
    case ComModemLine::Toggle:
        return RTS_CONTROL_TOGGLE;
    default:
        return RTS_CONTROL_DISABLE;
    }
}

ComStopBits FromStopBits(BYTE stopBits)
{
    // The system's codes are not counts: 0 is one stop bit, 1 is one and a half, 2 is two. Any
    // other code reads as One.
    return stopBits == TWOSTOPBITS ? ComStopBits::Two
           : stopBits == ONE5STOPBITS ? ComStopBits::OneAndHalf
                                      : ComStopBits::One;
}

BYTE StopBits(ComStopBits stopBits)
{
    return stopBits == ComStopBits::Two ? TWOSTOPBITS
           : stopBits == ComStopBits::OneAndHalf ? ONE5STOPBITS
                                                 : ONESTOPBIT;
}
} // namespace

ComLineSettings FromDcb(const DCB& dcb)
{
    ComLineSettings line;
    line.baud = dcb.BaudRate;
    line.dataBits = dcb.ByteSize;
    line.stopBits = FromStopBits(dcb.StopBits);
    // The range check keeps the cast within the five system codes, 0 (none) to 4 (space); a 5
    // becomes None.
    line.parity = dcb.Parity <= SPACEPARITY ? static_cast<ComParity>(dcb.Parity) : ComParity::None;
    line.binary = dcb.fBinary;
    line.parityChecked = dcb.fParity;
    line.ctsFlow = dcb.fOutxCtsFlow;
    line.dsrFlow = dcb.fOutxDsrFlow;
    line.dsrSensitive = dcb.fDsrSensitivity;
    line.xonXoffOut = dcb.fOutX;
    line.xonXoffIn = dcb.fInX;
    line.errorsReplaced = dcb.fErrorChar;
    line.nullsDropped = dcb.fNull;
    line.abortOnError = dcb.fAbortOnError;
    line.dtr = FromDtrControl(dcb.fDtrControl);
    line.rts = FromRtsControl(dcb.fRtsControl);
    line.xonChar = dcb.XonChar;
    line.xoffChar = dcb.XoffChar;
    return line;
}

// Pass a DCB that GetCommState has filled: DCBlength and the XON/XOFF limits are not written here,
// so a blank one would carry zeros to the port.
void CopyToDcb(const ComLineSettings& line, DCB& dcb)
{
    dcb.BaudRate = line.baud;
    dcb.ByteSize = line.dataBits;
    dcb.StopBits = StopBits(line.stopBits);
    // The system's parity numbers are the order of ComParity.
    dcb.Parity = static_cast<BYTE>(line.parity);
    dcb.fBinary = line.binary;
    dcb.fParity = line.parityChecked;
    dcb.fOutxCtsFlow = line.ctsFlow;
    dcb.fOutxDsrFlow = line.dsrFlow;
    dcb.fDsrSensitivity = line.dsrSensitive;
    dcb.fOutX = line.xonXoffOut;
    dcb.fInX = line.xonXoffIn;
    dcb.fErrorChar = line.errorsReplaced;
    dcb.fNull = line.nullsDropped;
    dcb.fAbortOnError = line.abortOnError;
    dcb.fDtrControl = DtrControl(line.dtr);
    dcb.fRtsControl = RtsControl(line.rts);
    dcb.XonChar = line.xonChar;
    dcb.XoffChar = line.xoffChar;
}
