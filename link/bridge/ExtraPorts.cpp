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
        if (equals == std::string_view::npos || equals == 0 || equals + 1 == entry.size())
            continue;
        ports.push_back({std::string(entry.substr(0, equals)), std::string(entry.substr(equals + 1))});
    }
    return ports;
}
