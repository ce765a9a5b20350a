#pragma once

#include <cstdint>
#include <optional>
#include <wx/string.h>

// The device's answer to a firmware packet, the value of its "FW" line: the
// packet's address as the four hexadecimal digits it was sent with, then "ok"
// when the packet was stored ("err" when it was refused).
struct FirmwareAcknowledgement
{
    std::uint16_t address;
    bool accepted;
};

// Nothing when the value does not start with four hexadecimal digits: such
// an answer names no packet.
std::optional<FirmwareAcknowledgement> ReadFirmwareAcknowledgement(const wxString& value);
