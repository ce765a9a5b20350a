/*
 * Judges one firmware packet in stages: without a readable address there is no answer, a malformed
 * remainder gets "err" under its address, and otherwise the byte sum decides.
 */
#include "tools/FirmwarePacket.h"

#include <cctype>

namespace devsim
{
namespace
{

constexpr std::size_t kAddressDigits = 4;
constexpr std::size_t kDataDigits = 32;
// 2 + 4 + 32 + 2 = 40 characters.
constexpr std::size_t kPacketLength = 2 + kAddressDigits + kDataDigits + 2;

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    const int lower = std::tolower(static_cast<unsigned char>(c));
    if (lower >= 'a' && lower <= 'f')
        return lower - 'a' + 10;
    return -1;
}

// Covers the half-open range [from, to); the caller must keep `to` within the text, as it is not
// checked here.
bool AllHex(const std::string& text, std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i < to; ++i)
        if (HexDigit(text[i]) < 0)
            return false;
    return true;
}

} // namespace

std::optional<std::string> FirmwarePacketAck(const std::string& request)
{
    if (request.size() < 2 + kAddressDigits || request.compare(0, 2, "FW") != 0)
        return std::nullopt;
    // Echoed as received, letter case included.
    const std::string address = request.substr(2, kAddressDigits);
    if (!AllHex(address, 0, address.size()))
        return std::nullopt;

    const std::string reply = "FW" + address;
    // The length test comes first, so that AllHex never indexes past the end of a short request.
    if (request.size() != kPacketLength || !AllHex(request, 2, kPacketLength))
        return reply + "err";

    // Address bytes, data bytes and checksum are all two-digit byte positions. The
    // window fills a short packet with '0' characters, which add nothing.
    unsigned sum = 0;
    // Starts behind "FW" and takes 19 pairs; "1A", for example, adds 1 * 16 + 10 = 26.
    for (std::size_t i = 2; i < kPacketLength; i += 2)
        sum += static_cast<unsigned>(HexDigit(request[i]) * 16 + HexDigit(request[i + 1]));
    return reply + (sum % 256 == 0 ? "ok" : "err");
}

} // namespace devsim
