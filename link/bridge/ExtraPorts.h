#pragma once

#include <string>
#include <vector>

// A serial port a bridge offers, with the description the link looks for.
struct NamedPort
{
    std::string description;
    std::string path;
};

// Parses MARROWBY_PORTS ("DESCRIPTION=PATH;DESCRIPTION=PATH"), which every
// platform's bridge reads the same way; entries without '=' or with an empty
// part are skipped, the given order is kept.
std::vector<NamedPort> ParseExtraPorts(const std::string& text);
