/*
 * Gives callers one shared Linux serial bridge, built on first use.
 */
#include "link/bridge/DefaultBridgeDriver.h"

#include "link/bridge/LinuxSerialBridge.h"

BridgeDriver& DefaultBridgeDriver()
{
    static LinuxSerialBridge linuxBridge;
    return linuxBridge;
}
