#include "link/bridge/WindowsFtdiLibraryBridge.h"

#include "link/bridge/WindowsArrivalThread.h"

#include <algorithm>
#include <cwchar>
#include <windows.h>

namespace
{
// The library's own types and calling convention, as its programmer's guide
// documents each function.
using FtStatus = ULONG;
using FtHandle = PVOID;
using CreateDeviceInfoListFn = FtStatus(WINAPI*)(LPDWORD numDevices);
using GetDeviceInfoListFn = FtStatus(WINAPI*)(void* records, LPDWORD numDevices);
using OpenFn = FtStatus(WINAPI*)(int deviceIndex, FtHandle* handle);
using SetBaudRateFn = FtStatus(WINAPI*)(FtHandle handle, ULONG baudRate);
using SetDataCharacteristicsFn = FtStatus(WINAPI*)(FtHandle handle, UCHAR wordLength, UCHAR stopBits,
                                                    UCHAR parity);
using GetStatusFn = FtStatus(WINAPI*)(FtHandle handle, DWORD* rxBytes, DWORD* txBytes, DWORD* eventStatus);
using ReadFn = FtStatus(WINAPI*)(FtHandle handle, LPVOID buffer, DWORD toRead, LPDWORD bytesRead);
using WriteFn = FtStatus(WINAPI*)(FtHandle handle, LPVOID buffer, DWORD toWrite, LPDWORD bytesWritten);
using CloseFn = FtStatus(WINAPI*)(FtHandle handle);
using SetEventNotificationFn = FtStatus(WINAPI*)(FtHandle handle, DWORD eventMask, PVOID event);
using SetLatencyTimerFn = FtStatus(WINAPI*)(FtHandle handle, UCHAR milliseconds);
constexpr DWORD kEventRxChar = 1;

template <typename Function> Function Find(HMODULE module, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(::GetProcAddress(module, name)));
}

// A bare name is looked for in the program's own folder, then in the system
// directory, where the vendor's driver package puts the library: one dropped
// into the current directory or a folder of the PATH is not loaded. A path
// is taken as given.
HMODULE LoadDriverLibrary(const wchar_t* library)
{
    const bool bareName = !std::wcschr(library, L'\\') && !std::wcschr(library, L'/');
    return ::LoadLibraryExW(library, nullptr,
                            bareName ? LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32 : 0);
}
} // namespace

struct WindowsFtdiLibraryBridge::Library
{
    explicit Library(const wchar_t* name) : module(LoadDriverLibrary(name))
    {
        if (!module)
            return;
        createDeviceInfoList = Find<CreateDeviceInfoListFn>(module, "FT_CreateDeviceInfoList");
        getDeviceInfoList = Find<GetDeviceInfoListFn>(module, "FT_GetDeviceInfoList");
        open = Find<OpenFn>(module, "FT_Open");
        setBaudRate = Find<SetBaudRateFn>(module, "FT_SetBaudRate");
        setDataCharacteristics = Find<SetDataCharacteristicsFn>(module, "FT_SetDataCharacteristics");
        getStatus = Find<GetStatusFn>(module, "FT_GetStatus");
        read = Find<ReadFn>(module, "FT_Read");
        write = Find<WriteFn>(module, "FT_Write");
        close = Find<CloseFn>(module, "FT_Close");
        setEventNotification = Find<SetEventNotificationFn>(module, "FT_SetEventNotification");
        setLatencyTimer = Find<SetLatencyTimerFn>(module, "FT_SetLatencyTimer");
        complete = createDeviceInfoList && getDeviceInfoList && open && setBaudRate &&
                   setDataCharacteristics && getStatus && read && write && close;
    }
    ~Library()
    {
        if (module)
            ::FreeLibrary(module);
    }

    HMODULE module;
    bool complete = false;
    CreateDeviceInfoListFn createDeviceInfoList = nullptr;
    GetDeviceInfoListFn getDeviceInfoList = nullptr;
    OpenFn open = nullptr;
    SetBaudRateFn setBaudRate = nullptr;
    SetDataCharacteristicsFn setDataCharacteristics = nullptr;
    GetStatusFn getStatus = nullptr;
    ReadFn read = nullptr;
    WriteFn write = nullptr;
    CloseFn close = nullptr;
    SetEventNotificationFn setEventNotification = nullptr; // optional
    SetLatencyTimerFn setLatencyTimer = nullptr;           // optional
};

// The event the library sets when bytes arrive on one handle. It is given to
// the library once and kept until the handle is closed, as the library may
// set it until then; the thread waiting on it comes and goes with the link's watch.
class WindowsFtdiLibraryBridge::Notice
{
public:
    explicit Notice(BridgeHandle handle)
        : handle(handle), event(::CreateEventW(nullptr, FALSE, FALSE, nullptr))
    {
    }
    ~Notice()
    {
        thread.reset();
        if (event)
            ::CloseHandle(event);
    }

    const BridgeHandle handle;
    const HANDLE event;
    bool registered = false;
    std::unique_ptr<WindowsArrivalThread> thread;
};

WindowsFtdiLibraryBridge::WindowsFtdiLibraryBridge(const wchar_t* library)
    : m_library(std::make_unique<Library>(library))
{
}

WindowsFtdiLibraryBridge::~WindowsFtdiLibraryBridge()
{
    m_notices.clear(); // their threads end before the library goes
}

bool WindowsFtdiLibraryBridge::IsLoaded() const
{
    return m_library->complete;
}

bool WindowsFtdiLibraryBridge::HasEventNotification() const
{
    return IsLoaded() && m_library->setEventNotification;
}

BridgeStatus WindowsFtdiLibraryBridge::FT_CreateDeviceInfoList(std::uint32_t* count)
{
    if (!IsLoaded())
        return kBridgeOtherError;
    if (!count)
        return kBridgeInvalidParameter;
    DWORD devices = 0;
    const BridgeStatus status = m_library->createDeviceInfoList(&devices);
    *count = status == kBridgeOk ? devices : 0;
    return status;
}

// The library's records and the link's have the same layout, so the library
// fills the caller's array directly.
BridgeStatus WindowsFtdiLibraryBridge::FT_GetDeviceInfoList(BridgeDeviceRecord* records, std::uint32_t* count)
{
    if (!IsLoaded())
        return kBridgeOtherError;
    if (!count || (!records && *count > 0))
        return kBridgeInvalidParameter;
    DWORD filled = *count;
    const BridgeStatus status = m_library->getDeviceInfoList(records, &filled);
    // The library fills as many records as it listed; a caller that made room
    // for fewer must not be told of more than it has.
    *count = std::min<std::uint32_t>(*count, filled);
    return status;
}

// The library refuses to open a device that another program holds with the
// same status as any other failure to open; a fresh list tells them apart by
// the device's flag. The device keeps its index unless devices came or went
// meanwhile; then the flag may be another device's, and the technician is
// told of a device in use, which is still true.
bool WindowsFtdiLibraryBridge::ListedOpenElsewhere(int index)
{
    DWORD count = 0;
    if (index < 0 || m_library->createDeviceInfoList(&count) != kBridgeOk || static_cast<DWORD>(index) >= count)
        return false;
    std::vector<BridgeDeviceRecord> records(count);
    return m_library->getDeviceInfoList(records.data(), &count) == kBridgeOk && static_cast<DWORD>(index) < count &&
           (records[static_cast<std::size_t>(index)].flags & kBridgeRecordOpenElsewhere) != 0;
}

BridgeStatus WindowsFtdiLibraryBridge::FT_Open(int index, BridgeHandle* handle)
{
    if (!IsLoaded())
        return kBridgeOtherError;
    if (!handle)
        return kBridgeInvalidParameter;
    BridgeStatus status = m_library->open(index, handle);
    if (status == kBridgeDeviceNotOpened && ListedOpenElsewhere(index))
        status = kBridgeDeviceBusy;
    // The chip would hold each answer for up to its default 16 ms; where the
    // library cannot lower that, the device works as before, only slower.
    if (status == kBridgeOk && m_library->setLatencyTimer &&
        m_library->setLatencyTimer(*handle, static_cast<UCHAR>(kQuickLatencyTimerMs)) == kBridgeOk)
        m_quickLatency.push_back(*handle);
    return status;
}

BridgeStatus WindowsFtdiLibraryBridge::FT_SetBaudRate(BridgeHandle handle, std::uint32_t baud)
{
    if (!IsLoaded())
        return kBridgeOtherError;
    return m_library->setBaudRate(handle, baud);
}

BridgeStatus WindowsFtdiLibraryBridge::FT_SetDataCharacteristics(BridgeHandle handle, std::uint8_t wordLength,
                                                                 std::uint8_t stopBits, std::uint8_t parity)
{
    if (!IsLoaded())
        return kBridgeOtherError;
    return m_library->setDataCharacteristics(handle, wordLength, stopBits, parity);
}

// The link passes null for the counts it does not want; the library is
// always given somewhere to write all three.
BridgeStatus WindowsFtdiLibraryBridge::FT_GetStatus(BridgeHandle handle, std::uint32_t* rxBytes,
                                                    std::uint32_t* txBytes, std::uint32_t* eventStatus)
{
    if (!IsLoaded())
        return kBridgeOtherError;
    if (!rxBytes)
        return kBridgeInvalidParameter;
    DWORD received = 0, transmitting = 0, events = 0;
    const BridgeStatus status = m_library->getStatus(handle, &received, &transmitting, &events);
    *rxBytes = received;
    if (txBytes)
        *txBytes = transmitting;
    if (eventStatus)
        *eventStatus = events;
    return status;
}

BridgeStatus WindowsFtdiLibraryBridge::FT_Read(BridgeHandle handle, void* buffer, std::uint32_t toRead,
                                               std::uint32_t* bytesRead)
{
    if (!IsLoaded())
        return kBridgeOtherError;
    if (!bytesRead || (!buffer && toRead > 0))
        return kBridgeInvalidParameter;
    DWORD got = 0;
    const BridgeStatus status = m_library->read(handle, buffer, toRead, &got);
    *bytesRead = std::min<std::uint32_t>(got, toRead);
    return status;
}

BridgeStatus WindowsFtdiLibraryBridge::FT_Write(BridgeHandle handle, const void* buffer, std::uint32_t toWrite,
                                                std::uint32_t* bytesWritten)
{
    if (!IsLoaded())
        return kBridgeOtherError;
    if (!buffer && toWrite > 0)
        return kBridgeInvalidParameter;
    DWORD written = 0;
    // The library's signature takes a writable buffer; it does not write to it.
    const BridgeStatus status = m_library->write(handle, const_cast<void*>(buffer), toWrite, &written);
    if (bytesWritten)
        *bytesWritten = written;
    return status;
}

BridgeStatus WindowsFtdiLibraryBridge::FT_Close(BridgeHandle handle)
{
    if (!IsLoaded())
        return kBridgeOtherError;
    Notice* notice = FindNotice(handle);
    if (notice)
        notice->thread.reset();
    const BridgeStatus status = m_library->close(handle);
    m_notices.erase(std::remove_if(m_notices.begin(), m_notices.end(),
                                   [handle](const auto& each) { return each->handle == handle; }),
                    m_notices.end());
    m_quickLatency.erase(std::remove(m_quickLatency.begin(), m_quickLatency.end(), handle), m_quickLatency.end());
    return status;
}

bool WindowsFtdiLibraryBridge::CanNoticeArrivals(BridgeHandle handle) const
{
    return handle && HasEventNotification();
}

bool WindowsFtdiLibraryBridge::StartArrivalNotice(BridgeHandle handle, std::function<void()> wake)
{
    if (!CanNoticeArrivals(handle))
        return false;
    Notice* notice = FindNotice(handle);
    if (!notice)
    {
        m_notices.push_back(std::make_unique<Notice>(handle));
        notice = m_notices.back().get();
    }
    if (!notice->event)
        return false;
    if (!notice->registered)
        notice->registered = m_library->setEventNotification(handle, kEventRxChar, notice->event) == kBridgeOk;
    if (!notice->registered)
        return false;

    const HANDLE arrived = notice->event;
    notice->thread = std::make_unique<WindowsArrivalThread>(
        [arrived](HANDLE stop) {
            const HANDLE events[] = {stop, arrived};
            switch (::WaitForMultipleObjects(2, events, FALSE, INFINITE))
            {
            case WAIT_OBJECT_0:
                return WindowsArrivalThread::Waited::Stopped;
            case WAIT_OBJECT_0 + 1:
                return WindowsArrivalThread::Waited::Arrival;
            default:
                return WindowsArrivalThread::Waited::Failed;
            }
        },
        std::move(wake));
    return true;
}

void WindowsFtdiLibraryBridge::StopArrivalNotice(BridgeHandle handle)
{
    if (Notice* notice = FindNotice(handle))
        notice->thread.reset();
}

std::optional<int> WindowsFtdiLibraryBridge::LatencyTimerMs(BridgeHandle handle) const
{
    if (std::find(m_quickLatency.begin(), m_quickLatency.end(), handle) != m_quickLatency.end())
        return kQuickLatencyTimerMs;
    return std::nullopt;
}

WindowsFtdiLibraryBridge::Notice* WindowsFtdiLibraryBridge::FindNotice(BridgeHandle handle) const
{
    for (const auto& notice : m_notices)
        if (notice->handle == handle)
            return notice.get();
    return nullptr;
}
