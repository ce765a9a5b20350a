#pragma once

#include "link/bridge/BridgeDriver.h"
#include "link/bridge/ExtraPorts.h"

#include <cstdint>
#include <string>
#include <vector>

// The device list of a bridge over serial ports, as the list operations hand
// it out: the ports named in MARROWBY_PORTS first, then the system's own, each
// described by the product string the link looks for and carrying its USB
// bridge's serial number where it has one. Linux's bridge and the
// Windows COM-port bridge keep one each.
class OfferedPorts
{
public:
    // MARROWBY_PORTS's text, or empty where it is not set.
    static std::string ExtraPortsSetting();

    // Takes a fresh enumeration: extra ports, then system ports.
    BridgeStatus List(std::vector<NamedPort> extraPorts, std::vector<NamedPort> systemPorts,
                      std::uint32_t* count);
    // Fills at most *count records from the last enumeration, and says how many.
    BridgeStatus Fill(BridgeDeviceRecord* records, std::uint32_t* count) const;
    // The port at an index of the last enumeration, or nullptr outside it.
    const NamedPort* At(int index) const;

private:
    std::vector<NamedPort> m_ports;
};
