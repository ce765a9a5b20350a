#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The USB serial bridge as the link sees it: nine operations, each returning a
// status that is 0 on success. Production uses the platform's bridge (Linux:
// its serial ttys; Windows: the vendor's driver library, or its virtual COM
// ports where the library is not installed); tests install an in-memory fake
// with SetActiveBridgeDriver.

using BridgeStatus = std::uint32_t;
using BridgeHandle = void*;

enum : BridgeStatus
{
    kBridgeOk = 0,
    kBridgeInvalidHandle = 1,
    kBridgeDeviceNotFound = 2,
    kBridgeDeviceNotOpened = 3,
    kBridgeIoError = 4,
    kBridgeInsufficientResources = 5,
    kBridgeInvalidParameter = 6,
    kBridgeInvalidBaudRate = 7,
    kBridgeAccessDenied = 8,
    kBridgeDeviceBusy = 9,
    kBridgeOtherError = 18
};

// One attached bridge device, 104 bytes; the link reads the USB product
// description, a NUL-terminated string in the 64 bytes from byte 32, and the
// bridge's USB serial number, which tells one unit from another, a
// NUL-terminated string in the 16 bytes from byte 16 (empty where the bridge
// has none).
struct BridgeDeviceRecord
{
    std::uint32_t flags;
    std::uint32_t type;
    std::uint32_t id;
    std::uint32_t location;
    char serialNumber[16];
    char description[64];
    BridgeHandle handle;
};
static_assert(offsetof(BridgeDeviceRecord, serialNumber) == 16, "serial number at byte 16");
static_assert(offsetof(BridgeDeviceRecord, description) == 32, "description at byte 32");
static_assert(sizeof(void*) != 8 || sizeof(BridgeDeviceRecord) == 104, "104-byte records");

// A bit of BridgeDeviceRecord::flags: the device is open in another program.
// A bridge that cannot read such a device's description lists it with this bit
// and the description empty (the vendor's library); one that can lists it as
// any other and refuses to open it with kBridgeDeviceBusy (Linux's ttys, the
// COM ports).
enum : std::uint32_t
{
    kBridgeRecordOpenElsewhere = 1
};

enum : std::uint8_t
{
    kBridgeBits8 = 8,
    kBridgeStopBits1 = 0,
    kBridgeParityNone = 0
};

class BridgeDriver
{
public:
    virtual ~BridgeDriver() = default;

    // Counts the attached bridge devices and remembers the list for the next call.
    virtual BridgeStatus FT_CreateDeviceInfoList(std::uint32_t* count) = 0;
    // Fills *count records (the caller allocated them) and updates *count.
    virtual BridgeStatus FT_GetDeviceInfoList(BridgeDeviceRecord* records, std::uint32_t* count) = 0;
    // Opens the device at this index of the last list.
    virtual BridgeStatus FT_Open(int index, BridgeHandle* handle) = 0;
    virtual BridgeStatus FT_SetBaudRate(BridgeHandle handle, std::uint32_t baud) = 0;
    virtual BridgeStatus FT_SetDataCharacteristics(BridgeHandle handle, std::uint8_t wordLength,
                                                   std::uint8_t stopBits, std::uint8_t parity) = 0;
    // Bytes waiting to be read; fails once the device has gone. txBytes and
    // eventStatus may be null when the caller does not want them.
    virtual BridgeStatus FT_GetStatus(BridgeHandle handle, std::uint32_t* rxBytes,
                                      std::uint32_t* txBytes, std::uint32_t* eventStatus) = 0;
    virtual BridgeStatus FT_Read(BridgeHandle handle, void* buffer, std::uint32_t toRead,
                                 std::uint32_t* bytesRead) = 0;
    virtual BridgeStatus FT_Write(BridgeHandle handle, const void* buffer, std::uint32_t toWrite,
                                  std::uint32_t* bytesWritten) = 0;
    virtual BridgeStatus FT_Close(BridgeHandle handle) = 0;
};

// What a bridge may offer beyond the nine operations: the file descriptor
// behind an open device, which becomes readable when bytes arrive or the
// device hangs up. With it the link waits for the port instead of asking it
// every millisecond; a bridge without descriptors simply does not offer this.
class PortReadiness
{
public:
    virtual ~PortReadiness() = default;
    // -1 when the handle has no descriptor (any more).
    virtual int ReadinessDescriptor(BridgeHandle handle) const = 0;
};

// Another extension: the name under which the system knows an open device's
// port ("/dev/ttyUSB0", "COM3"), for the technician to read; empty when the
// handle names none.
class PortNaming
{
public:
    virtual ~PortNaming() = default;
    virtual std::string PortName(BridgeHandle handle) const = 0;
};

// Another extension: the bridge chip's latency timer for an open device, in
// milliseconds. The chip holds received bytes that fill less than a USB
// packet for up to this long before it hands them on, so every answer of the
// device waits for it: the vendor's drivers set 16 ms unless told otherwise.
// None where the bridge cannot tell.
class BridgeLatency
{
public:
    virtual ~BridgeLatency() = default;
    virtual std::optional<int> LatencyTimerMs(BridgeHandle handle) const = 0;
};
// The timer the link sets where it can, and the highest that keeps answers
// within the line's own pace; above it the technician is best told how to
// lower it.
constexpr int kQuickLatencyTimerMs = 2;

// What a bridge without descriptors may offer instead: its own notice that
// bytes arrived on an open device or that the device failed, given by calling
// `wake` from a thread of the bridge's own. With it no line waits for a timer
// tick where timers are coarse (about 15.6 ms on Windows). The driver calls
// themselves stay with the link's thread: `wake` only says "look now".
class ArrivalNotice
{
public:
    virtual ~ArrivalNotice() = default;
    // Whether StartArrivalNotice can work for this open handle.
    virtual bool CanNoticeArrivals(BridgeHandle handle) const = 0;
    // Calls `wake` (from any thread, possibly more often than needed) until
    // StopArrivalNotice; false when the handle cannot notify.
    virtual bool StartArrivalNotice(BridgeHandle handle, std::function<void()> wake) = 0;
    // After it returns, `wake` is not called any more.
    virtual void StopArrivalNotice(BridgeHandle handle) = 0;
};

// What a bridge may know of the system below it: that no driver for the USB
// serial bridge is installed at all, so that no device can be found until one
// is. A bridge that cannot tell does not offer this.
class DriverPresence
{
public:
    virtual ~DriverPresence() = default;
    virtual bool DriverMissing() const = 0;
};

// The driver that new links use: the installed one, or the platform's default.
BridgeDriver& ActiveBridgeDriver();
// Installs a driver for links created afterwards; nullptr restores the default.
void SetActiveBridgeDriver(BridgeDriver* driver);
