/*
 * Reads a firmware packet request in stages, each relying on the one before. Without a readable
 * address nothing comes back; with one, a bad length, digit or checksum still gives a packet, but
 * with `intact` false and its data left at zero.
 */
#include "tools/device/FirmwarePacket.h"

#include <cctype>

namespace devsim
{
namespace
{

constexpr std::size_t kAddressDigits = 4;
constexpr std::size_t kDataStart = 2 + kAddressDigits;
// The offsets work out as data from 6, checksum from 38 and a whole length of 40 characters.
constexpr std::size_t kChecksumStart = kDataStart + 2 * FirmwarePacketRequest::kDataBytes;
constexpr std::size_t kPacketLength = kChecksumStart + 2;

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    const int lower = std::tolower(static_cast<unsigned char>(c));
    if (lower >= 'a' && lower <= 'f')
        return lower - 'a' + 10;
    return -1;
}

bool AllHex(const std::string& text, std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i < to; ++i)
        if (HexDigit(text[i]) < 0)
            return false;
    return true;
}

// Callers check the digits with AllHex first, since HexDigit's -1 would spoil the sum.
unsigned ByteAt(const std::string& text, std::size_t at)
{
    return static_cast<unsigned>(HexDigit(text[at]) * 16 + HexDigit(text[at + 1]));
}

} // namespace

std::optional<FirmwarePacketRequest> ReadFirmwarePacket(const std::string& request)
{
    // The length test comes first because AllHex indexes without a bounds check.
    if (request.size() < kDataStart || request.compare(0, 2, "FW") != 0 || !AllHex(request, 2, kDataStart))
        return std::nullopt;

    FirmwarePacketRequest packet;
    packet.addressText = request.substr(2, kAddressDigits);
    packet.address = static_cast<std::uint16_t>(ByteAt(request, 2) << 8 | ByteAt(request, 4));
    if (request.size() != kPacketLength || !AllHex(request, kDataStart, kPacketLength))
        return packet;

    // Address bytes, data bytes and checksum are all two-digit byte positions. The
    // window fills a short packet with '0' characters, which add nothing.
    unsigned sum = 0;
    for (std::size_t at = 2; at < kPacketLength; at += 2)
        sum += ByteAt(request, at);
    // Address 0010 with all-zero data needs checksum F0, as 0x10 + 0xF0 is 256.
    if (sum % 256 != 0)
        return packet;

    for (std::size_t i = 0; i < packet.data.size(); ++i)
        packet.data[i] = static_cast<std::uint8_t>(ByteAt(request, kDataStart + 2 * i));
    packet.intact = true;
    return packet;
}

} // namespace devsim
