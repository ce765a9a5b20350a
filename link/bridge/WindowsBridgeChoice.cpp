#include "link/bridge/DefaultBridgeDriver.h"

#include "link/bridge/WindowsComPortBridge.h"
#include "link/bridge/WindowsFtdiLibraryBridge.h"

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

// The COM-port bridge on a system where neither of the vendor's drivers was
// installed at the start: it says so until the virtual COM port driver, which
// the vendor's package installs beside the library, is there (asked while no
// device is connected, about once a second).
class ComPortBridgeWithoutDriver : public WindowsComPortBridge, public DriverPresence
{
public:
    bool DriverMissing() const override { return !VirtualComPortDriverInstalled(); }
};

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
            return std::make_unique<ComPortBridgeWithoutDriver>();
    }
    return std::make_unique<WindowsComPortBridge>();
}
} // namespace

BridgeDriver& DefaultBridgeDriver()
{
    static const std::unique_ptr<BridgeDriver> bridge = ChooseBridge();
    return *bridge;
}
