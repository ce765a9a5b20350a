#include "link/DefaultBridgeDriver.h"

#include "link/LinuxSerialBridge.h"

BridgeDriver& DefaultBridgeDriver()
{
    static LinuxSerialBridge linuxBridge;
    return linuxBridge;
}
