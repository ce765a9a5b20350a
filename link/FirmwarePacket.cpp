#include "link/FirmwarePacket.h"

#include <algorithm>

namespace
{
const char HexValues[] = "0123456789ABCDEF";

void AppendHexByte(std::string& text, unsigned value)
{
    text += HexValues[(value >> 4) & 0xf];
    text += HexValues[value & 0xf];
}
} // namespace

std::string FirmwarePacket(unsigned short address, const unsigned char* data, int length)
{
    const int count = std::clamp(length, 0, 16);
    std::string packet = "FW";
    packet.reserve(41);
    unsigned sum = (address >> 8) + (address & 0xffU);
    AppendHexByte(packet, address >> 8);
    AppendHexByte(packet, address & 0xffU);
    for (int i = 0; i < count; ++i)
    {
        AppendHexByte(packet, data[i]);
        sum += data[i];
    }
    packet.append(2 * (16 - count), '0');
    AppendHexByte(packet, (256 - sum % 256) % 256);
    packet += '\r';
    return packet;
}
