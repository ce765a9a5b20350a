#pragma once

#include "link/bridge/ExtraPorts.h"

#include <string>
#include <vector>

// The plain rules of the COM-port bridge, apart from the system calls.

// The device path that opens a port: "COM7" and "com7" become "\\.\COM7"
// (the only form that reaches COM10 and above), "\\.\NAME" stays as it is;
// anything else (a file path, an empty name) gives "".
std::string ComPortDevicePath(const std::string& name);

// The ports MARROWBY_PORTS names ("Pellomarix=COM7;PellomarixXL:FT5XK2QA=COM12"),
// each with its device path (and serial number, where given), in the given
// order; entries that name no port are skipped.
std::vector<NamedPort> ExtraComPorts(const std::string& text);

// The name the system's device table knows a device path by ("\\.\COM7" -> "COM7").
std::string DosDeviceName(const std::string& devicePath);

// The description a port is offered with, from the bus-reported description
// of the port itself and of its parent device: the first that names a model
// (with this bridge chip it is the parent USB device's product string), else
// the port's own, else the parent's.
std::string ComPortDescription(const std::string& ofPort, const std::string& ofParent);

// The serial number a USB device's instance identifier carries
// ("USB\VID_0403&PID_6001\FT5XK2QA" -> "FT5XK2QA"), or "" where Windows made
// the identifier's last part up itself (it then holds '&', as for a bridge
// without a serial number or an interface of a composite device) or the
// identifier is no USB device's.
std::string SerialInDeviceInstanceId(const std::string& instanceId);

// COM2 before COM10: by the number after "COM", names without one last.
void SortByComNumber(std::vector<NamedPort>& ports);
