/*
 * Keeps the result of the last enumeration and answers from it until List replaces it. Before the
 * first List, Fill reports zero records and At finds nothing.
 */
#include "link/bridge/OfferedPorts.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace
{
// Into a field cleared before, cut to fit so that it ends in a NUL, as the
// vendor's records do.
template <std::size_t Size> void CopyEndingInNul(const std::string& text, char (&field)[Size])
{
    // A 16-byte field takes at most 15 bytes, so its last byte keeps the zero from the earlier
    // clearing.
    std::memcpy(field, text.data(), std::min(text.size(), Size - 1));
}
} // namespace

std::string OfferedPorts::ExtraPortsSetting()
{
    const char* text = std::getenv("MARROWBY_PORTS");
    // getenv returns null for an unset variable, and a std::string must not be built from null.
    return text ? text : "";
}

BridgeStatus OfferedPorts::List(std::vector<NamedPort> extraPorts, std::vector<NamedPort> systemPorts,
                                std::uint32_t* count)
{
    // Checked before the old list is touched, so a refused call leaves it usable.
    if (!count)
        return kBridgeInvalidParameter;
    m_ports = std::move(extraPorts);
    m_ports.insert(m_ports.end(), std::make_move_iterator(systemPorts.begin()),
                   std::make_move_iterator(systemPorts.end()));
    *count = static_cast<std::uint32_t>(m_ports.size());
    return kBridgeOk;
}

BridgeStatus OfferedPorts::Fill(BridgeDeviceRecord* records, std::uint32_t* count) const
{
    if (!count || (!records && *count > 0))
        return kBridgeInvalidParameter;
    // With three ports, a count of 8 becomes 3, while a count of 2 fills two records and stays 2.
    const std::uint32_t filled = std::min<std::uint32_t>(*count, static_cast<std::uint32_t>(m_ports.size()));
    for (std::uint32_t i = 0; i < filled; ++i)
    {
        BridgeDeviceRecord& record = records[i];
        std::memset(&record, 0, sizeof record);
        CopyEndingInNul(m_ports[i].description, record.description);
        CopyEndingInNul(m_ports[i].serial, record.serialNumber);
    }
    *count = filled;
    return kBridgeOk;
}

const NamedPort* OfferedPorts::At(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_ports.size())
        return nullptr;
    // Points into the stored vector, so it holds only until the next List.
    return &m_ports[static_cast<std::size_t>(index)];
}
