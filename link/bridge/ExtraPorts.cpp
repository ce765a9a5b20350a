/*
 * Splits a semicolon-separated setting into named ports in one pass, using views into the caller's
 * text and copying only the parts of accepted entries.
 */
#include "link/bridge/ExtraPorts.h"

#include <algorithm>
#include <string_view>

std::vector<NamedPort> ParseExtraPorts(const std::string& text)
{
    std::vector<NamedPort> ports;
    std::string_view rest = text;
    while (!rest.empty())
    {
        const std::size_t end = std::min(rest.find(';'), rest.size());
        const std::string_view entry = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));

        // The description is compared exactly by the link, so nothing is trimmed.
        const std::size_t equals = entry.find('=');
        if (equals == std::string_view::npos || equals + 1 == entry.size())
            continue;
        const std::string_view name = entry.substr(0, equals);
        const std::size_t colon = std::min(name.find(':'), name.size());
        if (colon == 0)
            continue;
        // Without a colon, colon equals name.size(), and the clamp keeps substr in range so the
        // serial comes out empty. "A:7=/dev/x" gives "A", "/dev/x" and "7".
        ports.push_back({std::string(name.substr(0, colon)), std::string(entry.substr(equals + 1)),
                         std::string(name.substr(std::min(colon + 1, name.size())))});
    }
    return ports;
}
