// A stand-in for the bridge vendor's driver library, built by the tests: the
// nine operations (and the event notification) over an in-memory script of
// devices, with functions of its own to set the script up and to read the
// log of every call made to it. Its record layout is written out here from
// the library's documentation, apart from the link's, so that the two are
// checked against each other. -DSTAND_IN_WITHOUT_EXTRAS leaves out the event
// notification and the latency timer, -DSTAND_IN_WITHOUT_CLOSE one of the nine.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#define EXPORT extern "C" __declspec(dllexport)

namespace
{
struct Record // 104 bytes in a 64-bit process
{
    ULONG flags;
    ULONG type;
    ULONG id;
    DWORD locationId;
    char serialNumber[16];
    char description[64];
    PVOID handle;
};
static_assert(sizeof(Record) == 104, "the library's record");

struct Device
{
    std::string description;
    std::string toHost;
    std::string fromHost;
    bool heldElsewhere = false;
};

std::vector<Device> g_devices;
std::vector<Device*> g_listed;
std::string g_calls;
std::map<std::string, ULONG> g_failures;
HANDLE g_event = nullptr;
DWORD g_eventMask = 0;
CRITICAL_SECTION g_lock;
struct LockInit
{
    LockInit() { InitializeCriticalSection(&g_lock); }
} g_lockInit;

class Locked
{
public:
    Locked() { EnterCriticalSection(&g_lock); }
    ~Locked() { LeaveCriticalSection(&g_lock); }
};

// Logs the call and returns the status the script gives it.
ULONG Called(const std::string& call)
{
    g_calls += call + "\n";
    const std::string name = call.substr(0, call.find('('));
    const auto failure = g_failures.find(name);
    return failure == g_failures.end() ? 0 : failure->second;
}

Device* Opened(PVOID handle)
{
    for (Device* device : g_listed)
        if (device == handle)
            return device;
    return nullptr;
}

std::string Number(unsigned long value)
{
    return std::to_string(value);
}
} // namespace

EXPORT void WINAPI StandIn_Reset()
{
    Locked lock;
    g_devices.clear();
    g_devices.reserve(16); // handles point into it
    g_listed.clear();
    g_calls.clear();
    g_failures.clear();
    g_event = nullptr;
    g_eventMask = 0;
}

EXPORT void WINAPI StandIn_AddDevice(const char* description)
{
    Locked lock;
    g_devices.push_back({description, {}, {}, false});
}

// Another program opens the device: the library lists it with only its
// "opened" flag and refuses to open it, as it documents.
EXPORT void WINAPI StandIn_HoldElsewhere(int device)
{
    Locked lock;
    g_devices[static_cast<std::size_t>(device)].heldElsewhere = true;
}

EXPORT void WINAPI StandIn_Fail(const char* function, ULONG status)
{
    Locked lock;
    g_failures[function] = status;
}

// The device sends: the bytes wait for FT_Read, and the event is set.
EXPORT void WINAPI StandIn_Arrive(int device, const char* bytes)
{
    Locked lock;
    g_devices[static_cast<std::size_t>(device)].toHost += bytes;
    if (g_event && (g_eventMask & 1))
        SetEvent(static_cast<HANDLE>(g_event));
}

EXPORT void WINAPI StandIn_Calls(char* text, DWORD size)
{
    Locked lock;
    std::snprintf(text, size, "%s", g_calls.c_str());
}

EXPORT void WINAPI StandIn_Written(int device, char* text, DWORD size)
{
    Locked lock;
    std::snprintf(text, size, "%s", g_devices[static_cast<std::size_t>(device)].fromHost.c_str());
}

EXPORT ULONG WINAPI FT_CreateDeviceInfoList(LPDWORD numDevices)
{
    Locked lock;
    g_listed.clear();
    for (Device& device : g_devices)
        g_listed.push_back(&device);
    *numDevices = static_cast<DWORD>(g_listed.size());
    return Called("FT_CreateDeviceInfoList");
}

EXPORT ULONG WINAPI FT_GetDeviceInfoList(Record* records, LPDWORD numDevices)
{
    Locked lock;
    // As the library does: one record per listed device, the count given back.
    for (std::size_t i = 0; i < g_listed.size(); ++i)
    {
        Record& record = records[i];
        std::memset(&record, 0x5a, sizeof record); // no field the link reads may depend on zeros
        record.flags = 2;
        record.type = 5;
        record.id = 0x04036001;
        record.locationId = static_cast<DWORD>(0x100 + i);
        std::memcpy(record.serialNumber, "FT0000SERIALNUM", 16);
        std::snprintf(record.description, sizeof record.description, "%s", g_listed[i]->description.c_str());
        record.handle = nullptr;
        if (g_listed[i]->heldElsewhere)
        {
            std::memset(&record, 0, sizeof record);
            record.flags = 1;
        }
    }
    *numDevices = static_cast<DWORD>(g_listed.size());
    return Called("FT_GetDeviceInfoList(" + Number(*numDevices) + ")");
}

EXPORT ULONG WINAPI FT_Open(int deviceIndex, PVOID* handle)
{
    Locked lock;
    ULONG status = Called("FT_Open(" + std::to_string(deviceIndex) + ")");
    if (status == 0 && g_listed.at(static_cast<std::size_t>(deviceIndex))->heldElsewhere)
        status = 3; // not opened
    if (status == 0)
        *handle = g_listed.at(static_cast<std::size_t>(deviceIndex));
    return status;
}

EXPORT ULONG WINAPI FT_SetBaudRate(PVOID handle, ULONG baudRate)
{
    Locked lock;
    return Opened(handle) ? Called("FT_SetBaudRate(" + Number(baudRate) + ")") : 1;
}

EXPORT ULONG WINAPI FT_SetDataCharacteristics(PVOID handle, UCHAR wordLength, UCHAR stopBits, UCHAR parity)
{
    Locked lock;
    return Opened(handle) ? Called("FT_SetDataCharacteristics(" + Number(wordLength) + "," + Number(stopBits) +
                                   "," + Number(parity) + ")")
                          : 1;
}

// The library writes all three counts; it is never given null.
EXPORT ULONG WINAPI FT_GetStatus(PVOID handle, DWORD* rxBytes, DWORD* txBytes, DWORD* eventStatus)
{
    Locked lock;
    Device* device = Opened(handle);
    if (!device)
        return 1;
    *rxBytes = static_cast<DWORD>(device->toHost.size());
    *txBytes = 0;
    *eventStatus = 0;
    return Called("FT_GetStatus");
}

EXPORT ULONG WINAPI FT_Read(PVOID handle, LPVOID buffer, DWORD toRead, LPDWORD bytesRead)
{
    Locked lock;
    Device* device = Opened(handle);
    if (!device)
        return 1;
    const ULONG status = Called("FT_Read(" + Number(toRead) + ")");
    const std::size_t n = status == 0 ? std::min<std::size_t>(toRead, device->toHost.size()) : 0;
    std::memcpy(buffer, device->toHost.data(), n);
    device->toHost.erase(0, n);
    *bytesRead = static_cast<DWORD>(n);
    return status;
}

EXPORT ULONG WINAPI FT_Write(PVOID handle, LPVOID buffer, DWORD toWrite, LPDWORD bytesWritten)
{
    Locked lock;
    Device* device = Opened(handle);
    if (!device)
        return 1;
    const ULONG status = Called("FT_Write(" + Number(toWrite) + ")");
    if (status == 0)
        device->fromHost.append(static_cast<const char*>(buffer), toWrite);
    *bytesWritten = status == 0 ? toWrite : 0;
    return status;
}

#ifndef STAND_IN_WITHOUT_CLOSE
EXPORT ULONG WINAPI FT_Close(PVOID handle)
{
    Locked lock;
    return Opened(handle) ? Called("FT_Close") : 1;
}
#endif

#ifndef STAND_IN_WITHOUT_EXTRAS
EXPORT ULONG WINAPI FT_SetEventNotification(PVOID handle, DWORD eventMask, PVOID event)
{
    Locked lock;
    if (!Opened(handle))
        return 1;
    const ULONG status = Called("FT_SetEventNotification(" + Number(eventMask) + ")");
    if (status == 0)
    {
        g_event = event;
        g_eventMask = eventMask;
    }
    return status;
}
#endif

#ifndef STAND_IN_WITHOUT_EXTRAS
EXPORT ULONG WINAPI FT_SetLatencyTimer(PVOID handle, UCHAR milliseconds)
{
    Locked lock;
    return Opened(handle) ? Called("FT_SetLatencyTimer(" + Number(milliseconds) + ")") : 1;
}
#endif
