#pragma once

#include "link/bridge/LinuxSerialBridge.h"

#include <string>
#include <vector>

// Where the Linux bridge finds its ports. Both are read afresh at every
// enumeration so that plugging and unplugging show up on the next one.

// The entries of MARROWBY_PORTS (its text, or empty) whose path exists now;
// a symlink counts only when its target exists. The given order is kept.
std::vector<LinuxSerialBridge::Port> ListExtraPorts(const std::string& text);

// The ttys bound to the ftdi_sio driver in the sysfs tree at sysfsRoot, each
// described by the product string of its USB device, with that device's
// serial number, and named /dev/<tty>; ordered by tty number.
std::vector<LinuxSerialBridge::Port> ListFtdiTtys(const std::string& sysfsRoot);
