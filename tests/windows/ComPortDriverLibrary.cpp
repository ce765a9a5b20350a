// A stand-in for the bridge vendor's driver library that carries its
// operations over a Windows COM port, so that the program's library bridge
// talks to the simulator under Wine as it would to a device through the
// vendor's library. Built as FTD2XX.dll and put beside a copy of a test
// program, where the program's search for the library finds it first.
//
//   MARROWBY_STANDIN_PORT         the port ("COM9"); without it no device is listed
//   MARROWBY_STANDIN_DESCRIPTION  the USB product string it lists ("Stornavelquin")
//
// It behaves as the library documents its operations: one record of 104
// bytes per device (a device another program holds is listed with only its
// "opened" flag and fails to open), FT_Read waits until it has the bytes
// asked for, FT_GetStatus counts the bytes waiting and fails once the device
// has gone, the event given to FT_SetEventNotification is set when bytes
// arrive, FT_SetLatencyTimer takes 2 to 255 ms.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#define EXPORT extern "C" __declspec(dllexport)

namespace
{
// The library's statuses.
enum : ULONG
{
    kOk = 0,
    kInvalidHandle = 1,
    kDeviceNotFound = 2,
    kDeviceNotOpened = 3,
    kIoError = 4,
    kInvalidParameter = 6,
    kInvalidBaudRate = 7,
};
constexpr ULONG kFlagOpened = 1;
constexpr DWORD kEventRxChar = 1;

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

std::string Setting(const char* name, const char* otherwise)
{
    char value[256] = {};
    const DWORD length = ::GetEnvironmentVariableA(name, value, sizeof value);
    return length > 0 && length < sizeof value ? value : otherwise;
}

std::string DevicePath()
{
    const std::string port = Setting("MARROWBY_STANDIN_PORT", "");
    return port.empty() ? port : "\\\\.\\" + port;
}

// A read that waits for its bytes without a time limit, and one that
// returns at once with what has arrived; writes give up after a stall.
constexpr COMMTIMEOUTS kWaitForAByte{0, 0, 0, 0, 2000};
constexpr COMMTIMEOUTS kTakeWhatIsThere{MAXDWORD, 0, 0, 0, 2000};

// An open device: the port and a thread that keeps one read pending on it
// (which Wine's ports over a pseudo-terminal need: their queue counts stay 0)
// and keeps what arrives for FT_Read, setting the notification event.
class Port
{
public:
    explicit Port(HANDLE file) : file(file)
    {
        ::InitializeCriticalSection(&m_lock);
        m_stop = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        m_arrived = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
        m_writeDone = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        m_reader = ::CreateThread(nullptr, 0, &Port::Read, this, 0, nullptr);
    }
    ~Port()
    {
        ::SetEvent(m_stop);
        ::WaitForSingleObject(m_reader, INFINITE);
        ::CloseHandle(m_reader);
        ::CloseHandle(file);
        for (HANDLE event : {m_stop, m_arrived, m_writeDone})
            ::CloseHandle(event);
        ::DeleteCriticalSection(&m_lock);
    }

    // False once the port has failed (the device is gone). Bytes that arrive
    // after this count are announced anew.
    bool Waiting(DWORD* count)
    {
        Locked lock(m_lock);
        *count = static_cast<DWORD>(m_received.size());
        m_announced = false;
        return !m_failed;
    }

    // Waits until `wanted` bytes are there, as the library's read does
    // without a timeout; fails when the device goes meanwhile.
    bool Take(char* buffer, DWORD wanted, DWORD* taken)
    {
        for (;;)
        {
            {
                Locked lock(m_lock);
                if (m_received.size() >= wanted || m_failed)
                {
                    *taken = std::min<DWORD>(wanted, static_cast<DWORD>(m_received.size()));
                    std::memcpy(buffer, m_received.data(), *taken);
                    m_received.erase(0, *taken);
                    return *taken == wanted;
                }
                m_readWaiting = true;
            }
            ::WaitForSingleObject(m_arrived, INFINITE);
        }
    }

    bool Write(const void* bytes, DWORD count, DWORD* written)
    {
        OVERLAPPED overlapped{};
        overlapped.hEvent = m_writeDone;
        ::ResetEvent(m_writeDone);
        if (!::WriteFile(file, bytes, count, nullptr, &overlapped) && ::GetLastError() != ERROR_IO_PENDING)
            return false;
        return ::GetOverlappedResult(file, &overlapped, written, TRUE) && *written == count;
    }

    void Notify(DWORD mask, HANDLE event)
    {
        Locked lock(m_lock);
        m_notifyMask = mask;
        m_notify = event;
        m_announced = false;
    }

    const HANDLE file;

private:
    class Locked
    {
    public:
        explicit Locked(CRITICAL_SECTION& lock) : m_lock(lock) { ::EnterCriticalSection(&m_lock); }
        ~Locked() { ::LeaveCriticalSection(&m_lock); }

    private:
        CRITICAL_SECTION& m_lock;
    };

    static DWORD WINAPI Read(void* self)
    {
        static_cast<Port*>(self)->ReadUntilStopped();
        return 0;
    }

    void ReadUntilStopped()
    {
        OVERLAPPED overlapped{};
        overlapped.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        char piece[4096];
        COMMTIMEOUTS waitForAByte = kWaitForAByte, takeWhatIsThere = kTakeWhatIsThere;
        for (;;)
        {
            ::ResetEvent(overlapped.hEvent);
            DWORD got = 0;
            if (!::ReadFile(file, piece, 1, nullptr, &overlapped) && ::GetLastError() != ERROR_IO_PENDING)
                break;
            const HANDLE either[] = {m_stop, overlapped.hEvent};
            if (::WaitForMultipleObjects(2, either, FALSE, INFINITE) != WAIT_OBJECT_0 + 1)
            {
                ::CancelIoEx(file, &overlapped);
                ::GetOverlappedResult(file, &overlapped, &got, TRUE);
                ::CloseHandle(overlapped.hEvent);
                return;
            }
            if (!::GetOverlappedResult(file, &overlapped, &got, FALSE))
                break;
            // What came with that byte is read at once, by a read that takes
            // what is there and returns: byte by byte, each byte costs Wine
            // server trips enough to fall behind a device at the line's rate.
            DWORD more = 0;
            if (::SetCommTimeouts(file, &takeWhatIsThere))
            {
                ::ResetEvent(overlapped.hEvent);
                if (::ReadFile(file, piece + got, sizeof piece - got, nullptr, &overlapped) ||
                    ::GetLastError() == ERROR_IO_PENDING)
                    ::GetOverlappedResult(file, &overlapped, &more, TRUE);
                ::SetCommTimeouts(file, &waitForAByte);
            }
            if (got + more > 0)
                Keep(piece, got + more);
        }
        ::CloseHandle(overlapped.hEvent);
        Locked lock(m_lock);
        m_failed = true;
        m_announced = false; // the failure is news
        Wake();
    }

    void Keep(const char* bytes, DWORD count)
    {
        Locked lock(m_lock);
        m_received.append(bytes, count);
        Wake();
    }

    // Under the lock. Each setting of an event costs a trip to the Wine
    // server, so the notification is set once until the link next asks how
    // many bytes wait (a waiter sees no difference: the event stays set),
    // and the read's own event only while a read waits.
    void Wake()
    {
        if (m_readWaiting)
        {
            m_readWaiting = false;
            ::SetEvent(m_arrived);
        }
        if (m_notify && (m_notifyMask & kEventRxChar))
            ::SetEvent(m_notify);
    }

    CRITICAL_SECTION m_lock;
    HANDLE m_stop;
    HANDLE m_arrived;
    HANDLE m_writeDone;
    HANDLE m_reader;
    std::string m_received;
    bool m_failed = false;
    bool m_readWaiting = false;
    bool m_announced = false;
    DWORD m_notifyMask = 0;
    HANDLE m_notify = nullptr;
};

Port* g_open = nullptr; // the one device this stand-in offers, while open
bool g_listed = false;  // whether the last list had the device

Port* Opened(PVOID handle)
{
    return handle && handle == g_open ? g_open : nullptr;
}

// Whether the port is there, and whether another program holds it: only an
// attempt to open it for reading and writing tells the latter.
enum class Presence
{
    Absent,
    Free,
    HeldElsewhere
};

Presence PortPresence(const std::string& path)
{
    if (path.empty())
        return Presence::Absent;
    const HANDLE probe =
        ::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (probe != INVALID_HANDLE_VALUE)
    {
        ::CloseHandle(probe);
        return Presence::Free;
    }
    const DWORD error = ::GetLastError();
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ? Presence::HeldElsewhere
                                                                            : Presence::Absent;
}

// Reads the port's line settings, changes them and writes them back; the
// line stays raw (no flow control, nothing replaced, no abort on errors).
template <typename Change> bool ChangeLine(HANDLE file, Change change)
{
    DCB line{};
    line.DCBlength = sizeof line;
    if (!::GetCommState(file, &line))
        return false;
    line.fBinary = TRUE;
    line.fOutxCtsFlow = line.fOutxDsrFlow = line.fDsrSensitivity = FALSE;
    line.fOutX = line.fInX = line.fErrorChar = line.fNull = line.fAbortOnError = FALSE;
    line.fDtrControl = DTR_CONTROL_DISABLE;
    line.fRtsControl = RTS_CONTROL_DISABLE;
    line.XonChar = 0x11;
    line.XoffChar = 0x13;
    change(line);
    return ::SetCommState(file, &line) != FALSE;
}
} // namespace

EXPORT ULONG WINAPI FT_CreateDeviceInfoList(LPDWORD numDevices)
{
    if (!numDevices)
        return kInvalidParameter;
    g_listed = g_open || PortPresence(DevicePath()) != Presence::Absent;
    *numDevices = g_listed ? 1 : 0;
    return kOk;
}

EXPORT ULONG WINAPI FT_GetDeviceInfoList(Record* records, LPDWORD numDevices)
{
    if (!records || !numDevices)
        return kInvalidParameter;
    *numDevices = 0;
    if (!g_listed)
        return kOk;
    Record& record = records[0];
    std::memset(&record, 0, sizeof record);
    *numDevices = 1;
    if (!g_open && PortPresence(DevicePath()) == Presence::HeldElsewhere)
    {
        record.flags = kFlagOpened;
        return kOk;
    }
    record.flags = 2; // high speed
    record.type = 5;  // the FT232R
    record.id = 0x04036001;
    record.locationId = 0x11;
    std::snprintf(record.serialNumber, sizeof record.serialNumber, "STANDIN1");
    std::snprintf(record.description, sizeof record.description, "%s",
                  Setting("MARROWBY_STANDIN_DESCRIPTION", "Stornavelquin").c_str());
    record.handle = g_open;
    return kOk;
}

EXPORT ULONG WINAPI FT_Open(int deviceIndex, PVOID* handle)
{
    if (!handle)
        return kInvalidParameter;
    if (deviceIndex != 0 || !g_listed)
        return kDeviceNotFound;
    if (g_open)
        return kDeviceNotOpened;
    const HANDLE file = ::CreateFileA(DevicePath().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return ::GetLastError() == ERROR_FILE_NOT_FOUND ? kDeviceNotFound : kDeviceNotOpened;
    COMMTIMEOUTS timeouts = kWaitForAByte;
    if (!::SetCommTimeouts(file, &timeouts) || !::PurgeComm(file, PURGE_RXCLEAR | PURGE_TXCLEAR) ||
        !ChangeLine(file, [](DCB&) {}))
    {
        ::CloseHandle(file);
        return kDeviceNotOpened;
    }
    DWORD errors = 0;
    ::ClearCommError(file, &errors, nullptr);
    g_open = new Port(file);
    *handle = g_open;
    return kOk;
}

EXPORT ULONG WINAPI FT_SetBaudRate(PVOID handle, ULONG baudRate)
{
    Port* port = Opened(handle);
    if (!port)
        return kInvalidHandle;
    return ChangeLine(port->file, [baudRate](DCB& line) { line.BaudRate = baudRate; }) ? kOk : kInvalidBaudRate;
}

EXPORT ULONG WINAPI FT_SetDataCharacteristics(PVOID handle, UCHAR wordLength, UCHAR stopBits, UCHAR parity)
{
    Port* port = Opened(handle);
    if (!port)
        return kInvalidHandle;
    if ((wordLength != 7 && wordLength != 8) || (stopBits != 0 && stopBits != 2) || parity > 4)
        return kInvalidParameter;
    return ChangeLine(port->file,
                      [=](DCB& line) {
                          line.ByteSize = wordLength;
                          line.StopBits = stopBits == 2 ? TWOSTOPBITS : ONESTOPBIT;
                          line.Parity = parity;
                          line.fParity = parity != 0;
                      })
               ? kOk
               : kIoError;
}

EXPORT ULONG WINAPI FT_GetStatus(PVOID handle, DWORD* rxBytes, DWORD* txBytes, DWORD* eventStatus)
{
    Port* port = Opened(handle);
    if (!port)
        return kInvalidHandle;
    if (!rxBytes || !txBytes || !eventStatus)
        return kInvalidParameter;
    *txBytes = 0;
    *eventStatus = 0;
    return port->Waiting(rxBytes) ? kOk : kIoError;
}

EXPORT ULONG WINAPI FT_Read(PVOID handle, LPVOID buffer, DWORD toRead, LPDWORD bytesRead)
{
    Port* port = Opened(handle);
    if (!port)
        return kInvalidHandle;
    if (!buffer || !bytesRead)
        return kInvalidParameter;
    return port->Take(static_cast<char*>(buffer), toRead, bytesRead) ? kOk : kIoError;
}

EXPORT ULONG WINAPI FT_Write(PVOID handle, LPVOID buffer, DWORD toWrite, LPDWORD bytesWritten)
{
    Port* port = Opened(handle);
    if (!port)
        return kInvalidHandle;
    if (!buffer || !bytesWritten)
        return kInvalidParameter;
    return port->Write(buffer, toWrite, bytesWritten) ? kOk : kIoError;
}

EXPORT ULONG WINAPI FT_Close(PVOID handle)
{
    Port* port = Opened(handle);
    if (!port)
        return kInvalidHandle;
    delete port;
    g_open = nullptr;
    return kOk;
}

EXPORT ULONG WINAPI FT_SetEventNotification(PVOID handle, DWORD eventMask, PVOID event)
{
    Port* port = Opened(handle);
    if (!port)
        return kInvalidHandle;
    port->Notify(eventMask, static_cast<HANDLE>(event));
    return kOk;
}

EXPORT ULONG WINAPI FT_SetLatencyTimer(PVOID handle, UCHAR milliseconds)
{
    if (!Opened(handle))
        return kInvalidHandle;
    return milliseconds >= 2 ? kOk : kInvalidParameter;
}
