#include "link/BridgeDriver.h"

#include "link/LinuxSerialBridge.h"

namespace
{
BridgeDriver* g_installedDriver = nullptr;
}

BridgeDriver& ActiveBridgeDriver()
{
    if (g_installedDriver)
        return *g_installedDriver;
    static LinuxSerialBridge linuxBridge;
    return linuxBridge;
}

void SetActiveBridgeDriver(BridgeDriver* driver)
{
    g_installedDriver = driver;
}
