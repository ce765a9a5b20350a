#pragma once

#include "link/bridge/BridgeDriver.h"

// The platform's own bridge, made at its first use and kept for the program's
// life. Each platform defines it in its own file (LinuxBridgeChoice.cpp,
// WindowsBridgeChoice.cpp); the build compiles the one that fits.
BridgeDriver& DefaultBridgeDriver();
