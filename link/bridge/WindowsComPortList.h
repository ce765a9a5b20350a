#pragma once

#include "link/bridge/ExtraPorts.h"

#include <optional>
#include <string>
#include <vector>

// Where the COM-port bridge finds its ports; both are read afresh at every
// enumeration so that plugging and unplugging show up on the next one. Each
// port's path is the device path that opens it ("\\.\COM7").

// The entries of MARROWBY_PORTS (its text, or empty) whose port exists now,
// in the given order ("Pellomarix=COM7", "Pellomarix:FT5XK2QA=COM7").
std::vector<NamedPort> ListExtraComPorts(const std::string& text);

// The present serial ports of the ports device class, each described by the
// bus-reported description of the port or of its parent USB device (the
// bridge's USB product string) and carrying the serial number in that
// device's instance identifier, ordered by COM number.
std::vector<NamedPort> ListComPorts();

// The latency timer, in milliseconds, that the vendor's COM-port driver keeps
// for the present port of this name ("COM7", any case): the LatencyTimer value
// of the port device's "Device Parameters" key, which the port's Advanced
// settings in the Device Manager change. None where no present port has this
// name or its driver keeps no such value (other makers' ports, Wine's).
std::optional<int> ComPortLatencyTimerMs(const std::string& portName);
