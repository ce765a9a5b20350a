#include "link/BridgeDriver.h"

#include "link/DefaultBridgeDriver.h"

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
