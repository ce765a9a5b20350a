#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace devsim
{

// One firmware packet request as the device reads it: "FW" + 4 hex digits
// address + 32 hex digits data + 2 hex digits checksum, the carriage return
// already removed.
struct FirmwarePacketRequest
{
    static constexpr std::size_t kDataBytes = 16;

    std::string addressText; // the four characters as sent; the answer repeats them
    std::uint16_t address = 0;
    // Only an intact packet carries data: the right length, hex throughout, and
    // address bytes, data bytes and checksum adding up to 0 modulo 256.
    bool intact = false;
    std::array<std::uint8_t, kDataBytes> data{};
};

// Nothing when the request does not even carry an address, so that no answer
// could name the packet.
std::optional<FirmwarePacketRequest> ReadFirmwarePacket(const std::string& request);

} // namespace devsim
