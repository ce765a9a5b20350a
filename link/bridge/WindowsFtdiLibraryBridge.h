#pragma once

#include "link/bridge/BridgeDriver.h"

#include <memory>
#include <optional>
#include <vector>

// The bridge vendor's own driver library, loaded at run time where its driver
// package installed it: the nine operations the link uses, called in the
// link's order and passed through unchanged. Its device records have the
// link's layout (104 bytes, the serial number at byte 16, the description at
// byte 32), so they are filled in place. A device open in another program is listed, as the library
// documents, with only its flag kBridgeRecordOpenElsewhere set (no
// description), and fails to open with kBridgeDeviceBusy. The library's event notification, where it
// has one, is the arrival notice; its latency timer setting, where it has one,
// lowers the chip's hold on received bytes to kQuickLatencyTimerMs at every
// opening. Both are looked up beside the nine and are no condition for using
// the library.
class WindowsFtdiLibraryBridge : public BridgeDriver, public ArrivalNotice, public BridgeLatency
{
public:
    // Loads the library by this name (the system's search order) or path.
    explicit WindowsFtdiLibraryBridge(const wchar_t* library = L"FTD2XX.dll");
    ~WindowsFtdiLibraryBridge() override;
    WindowsFtdiLibraryBridge(const WindowsFtdiLibraryBridge&) = delete;
    WindowsFtdiLibraryBridge& operator=(const WindowsFtdiLibraryBridge&) = delete;

    // Whether the library is there with all nine operations; without it every
    // operation fails with kBridgeOtherError.
    bool IsLoaded() const;
    bool HasEventNotification() const;

    BridgeStatus FT_CreateDeviceInfoList(std::uint32_t* count) override;
    BridgeStatus FT_GetDeviceInfoList(BridgeDeviceRecord* records, std::uint32_t* count) override;
    BridgeStatus FT_Open(int index, BridgeHandle* handle) override;
    BridgeStatus FT_SetBaudRate(BridgeHandle handle, std::uint32_t baud) override;
    BridgeStatus FT_SetDataCharacteristics(BridgeHandle handle, std::uint8_t wordLength,
                                           std::uint8_t stopBits, std::uint8_t parity) override;
    BridgeStatus FT_GetStatus(BridgeHandle handle, std::uint32_t* rxBytes, std::uint32_t* txBytes,
                              std::uint32_t* eventStatus) override;
    BridgeStatus FT_Read(BridgeHandle handle, void* buffer, std::uint32_t toRead,
                         std::uint32_t* bytesRead) override;
    BridgeStatus FT_Write(BridgeHandle handle, const void* buffer, std::uint32_t toWrite,
                          std::uint32_t* bytesWritten) override;
    BridgeStatus FT_Close(BridgeHandle handle) override;

    bool CanNoticeArrivals(BridgeHandle handle) const override;
    bool StartArrivalNotice(BridgeHandle handle, std::function<void()> wake) override;
    void StopArrivalNotice(BridgeHandle handle) override;

    // kQuickLatencyTimerMs for a handle whose timer the library lowered at
    // opening; none where it has no such setting or refused it.
    std::optional<int> LatencyTimerMs(BridgeHandle handle) const override;

private:
    struct Library;
    class Notice;
    Notice* FindNotice(BridgeHandle handle) const;
    bool ListedOpenElsewhere(int index);

    std::unique_ptr<Library> m_library;
    std::vector<std::unique_ptr<Notice>> m_notices; // one per handle that was watched, until it is closed
    std::vector<BridgeHandle> m_quickLatency;       // open handles whose latency timer was lowered
};
