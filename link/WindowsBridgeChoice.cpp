#include "link/DefaultBridgeDriver.h"

#include "link/WindowsComPortBridge.h"
#include "link/WindowsFtdiLibraryBridge.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <windows.h>

namespace
{
// The vendor's virtual COM port driver and the bus driver below it, as the
// service control manager lists them once the driver package is installed.
bool VirtualComPortDriverInstalled()
{
    const SC_HANDLE manager = ::OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);
    if (!manager)
        return true; // cannot tell: say nothing
    bool installed = false;
    for (const wchar_t* service : {L"FTSER2K", L"FTDIBUS"})
    {
        const SC_HANDLE handle = ::OpenServiceW(manager, service, SERVICE_QUERY_STATUS);
        if (handle)
        {
            installed = true;
            ::CloseServiceHandle(handle);
        }
    }
    ::CloseServiceHandle(manager);
    return installed;
}

// Without a driver the window only shows "no device"; say once why.
void WarnNoBridgeDriver()
{
    const char* hint = "marrowby: no driver for the USB serial bridge is installed (neither its driver "
                       "library FTD2XX.dll nor its virtual COM port driver); install the bridge "
                       "vendor's driver package, then plug the device in again.\n";
    std::fputs(hint, stderr);
    ::OutputDebugStringA(hint);
}

// The vendor's library where it is installed; its virtual COM ports otherwise,
// and also while MARROWBY_PORTS names ports (the simulator, other serial
// ports), which only the COM-port bridge offers.
std::unique_ptr<BridgeDriver> ChooseBridge()
{
    const char* extraPorts = std::getenv("MARROWBY_PORTS");
    if (!extraPorts || !*extraPorts)
    {
        auto library = std::make_unique<WindowsFtdiLibraryBridge>();
        if (library->IsLoaded())
            return library;
        if (!VirtualComPortDriverInstalled())
            WarnNoBridgeDriver();
    }
    return std::make_unique<WindowsComPortBridge>();
}
} // namespace

BridgeDriver& DefaultBridgeDriver()
{
    static const std::unique_ptr<BridgeDriver> bridge = ChooseBridge();
    return *bridge;
}
