#pragma once

#include <optional>
#include <string>

namespace devsim
{

// Checks one firmware packet request, "FW" + 4 hex digits address + 32 hex
// digits data + 2 hex digits checksum (the carriage return already removed), and
// gives the acknowledgement: "FW<address>ok" when address bytes, data bytes and
// checksum add up to 0 modulo 256, "FW<address>err" for a wrong sum or a
// malformed packet. Nothing when the request does not even carry an address.
std::optional<std::string> FirmwarePacketAck(const std::string& request);

} // namespace devsim
