#include "link/bridge/OfferedPorts.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

std::string OfferedPorts::ExtraPortsSetting()
{
    const char* text = std::getenv("MARROWBY_PORTS");
    return text ? text : "";
}

BridgeStatus OfferedPorts::List(std::vector<NamedPort> extraPorts, std::vector<NamedPort> systemPorts,
                                std::uint32_t* count)
{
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
    const std::uint32_t filled = std::min<std::uint32_t>(*count, static_cast<std::uint32_t>(m_ports.size()));
    for (std::uint32_t i = 0; i < filled; ++i)
    {
        // The description is cut to fit and always ends in a NUL.
        BridgeDeviceRecord& record = records[i];
        std::memset(&record, 0, sizeof record);
        const std::string& description = m_ports[i].description;
        std::memcpy(record.description, description.data(),
                    std::min(description.size(), sizeof record.description - 1));
    }
    *count = filled;
    return kBridgeOk;
}

const NamedPort* OfferedPorts::At(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_ports.size())
        return nullptr;
    return &m_ports[static_cast<std::size_t>(index)];
}
