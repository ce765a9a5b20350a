#pragma once

#include <string>
#include <vector>

// A serial port a bridge offers, with the description the link looks for and
// the serial number of the USB bridge behind it (empty where it has none).
struct NamedPort
{
    std::string description;
    std::string path;
    std::string serial;
};

// Parses MARROWBY_PORTS ("DESCRIPTION=PATH;DESCRIPTION:SERIAL=PATH"), which
// every platform's bridge reads the same way; entries without '=' or with an
// empty description or path are skipped, the given order is kept. Only the
// part before the first '=' is split at ':', since a path may hold one
// ("Pellomarix=C:\ports\com7").
std::vector<NamedPort> ParseExtraPorts(const std::string& text);
