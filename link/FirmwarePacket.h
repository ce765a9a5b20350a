#pragma once

#include <string>

// One firmware packet as the device reads it: "FW", the 16-bit address as four
// upper-case hex digits, 16 data bytes as 32 hex digits (missing bytes filled
// with the character 0), a checksum that makes address and data bytes add up
// to 0 modulo 256, and a CR: 41 bytes in all. At most 16 bytes are taken.
std::string FirmwarePacket(unsigned short address, const unsigned char* data, int length);
