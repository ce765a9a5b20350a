#include "link/bridge/BridgeDriver.h"

#include "link/bridge/DefaultBridgeDriver.h"

namespace
{
BridgeDriver* g_installedDriver = nullptr;
}

BridgeDriver& ActiveBridgeDriver()
{
    return g_installedDriver ? *g_installedDriver : DefaultBridgeDriver();
}

void SetActiveBridgeDriver(BridgeDriver* driver)
{
    g_installedDriver = driver;
}
