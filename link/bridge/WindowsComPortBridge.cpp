#include "link/bridge/WindowsComPortBridge.h"

#include "link/bridge/ComPortNames.h"
#include "link/bridge/WindowsComLineSettings.h"
#include "link/bridge/WindowsComPortList.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <windows.h>

namespace
{
// A write that the device does not take within this time has failed (the
// link's requests are a few bytes; a firmware packet takes 40 ms on the wire).
constexpr DWORD kWriteStallMs = 2000;

BridgeStatus OpenFailure(DWORD error)
{
    switch (error)
    {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return kBridgeDeviceBusy; // another program holds the port
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return kBridgeDeviceNotFound;
    default:
        return kBridgeDeviceNotOpened;
    }
}

// Reads the port's line settings, lets `change` alter them and writes them
// back: kBridgeIoError where they cannot be read, `refused` where the port
// does not take the changed ones.
template <typename Change>
BridgeStatus ChangeLineSettings(HANDLE file, BridgeStatus refused, Change change)
{
    DCB settings{};
    settings.DCBlength = sizeof settings;
    if (!::GetCommState(file, &settings))
        return kBridgeIoError;
    ComLineSettings line = RawLine(FromDcb(settings));
    change(line);
    CopyToDcb(line, settings);
    return ::SetCommState(file, &settings) ? kBridgeOk : refused;
}

// Overlapped I/O, which lets the link's writes pass while the reader's read is
// pending on the same handle (blocking I/O would queue them behind it).
class Overlapped
{
public:
    Overlapped() { m_overlapped.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr); }
    ~Overlapped()
    {
        if (m_overlapped.hEvent)
            ::CloseHandle(m_overlapped.hEvent);
    }
    Overlapped(const Overlapped&) = delete;
    Overlapped& operator=(const Overlapped&) = delete;

    OVERLAPPED* Get() { return &m_overlapped; }
    // The result of a call that was given Get(): true with the bytes moved.
    bool Finish(HANDLE file, BOOL started, DWORD* moved)
    {
        if (!started && ::GetLastError() != ERROR_IO_PENDING)
            return false;
        return ::GetOverlappedResult(file, &m_overlapped, moved, TRUE) != FALSE;
    }

private:
    OVERLAPPED m_overlapped{};
};
} // namespace

// An open port and the thread that reads it. The thread keeps one read
// pending that completes as soon as a byte arrives, keeps what it read for
// FT_Read and wakes the link. A pending read is the arrival notice that works
// with every serial driver: the driver's queue count, which WaitCommEvent goes
// by, stays 0 on some (Wine's ports over a pseudo-terminal), where the thread
// then reads byte by byte.
class WindowsComPortBridge::OpenPort
{
public:
    OpenPort(HANDLE file, std::string name)
        : file(file), name(std::move(name)), m_stop(::CreateEventW(nullptr, TRUE, FALSE, nullptr))
    {
    }
    ~OpenPort()
    {
        if (m_reader.joinable())
        {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                ::SetEvent(m_stop);
                m_room.notify_all();
            }
            m_reader.join();
        }
        ::CloseHandle(m_stop);
        ::CloseHandle(file);
    }

    void StartReading() { m_reader = std::thread([this] { ReadUntilStopped(); }); }

    // Bytes read and not yet taken, or false once the port has failed.
    bool Waiting(std::uint32_t* count)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        *count = static_cast<std::uint32_t>(m_received.size());
        return !m_failed;
    }

    std::uint32_t Take(void* buffer, std::uint32_t most)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const std::uint32_t taken = std::min<std::uint32_t>(most, static_cast<std::uint32_t>(m_received.size()));
        std::memcpy(buffer, m_received.data(), taken);
        m_received.erase(0, taken);
        m_room.notify_all();
        return taken;
    }

    // Under the lock that the reader wakes under: once it returns, the old
    // `wake` is not called any more.
    void SetWake(std::function<void()> wake)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_wake = std::move(wake);
    }

    const HANDLE file;
    const std::string name; // "COM7", as the technician knows the port
    std::optional<int> latencyTimerMs; // as the port's driver keeps it, where it tells
    Overlapped write;

private:
    // One byte is asked for, which the driver hands over the moment it comes
    // (no timeout, so no timer is involved); whatever came with it is read
    // at once after.
    void ReadUntilStopped()
    {
        Overlapped read;
        char piece[kReadPiece];
        for (;;)
        {
            DWORD got = 0;
            if (!::ReadFile(file, piece, 1, nullptr, read.Get()) && ::GetLastError() != ERROR_IO_PENDING)
                return Fail();
            const HANDLE either[] = {m_stop, read.Get()->hEvent};
            if (::WaitForMultipleObjects(2, either, FALSE, INFINITE) != WAIT_OBJECT_0 + 1)
            {
                // The read must be over before its OVERLAPPED goes.
                ::CancelIoEx(file, read.Get());
                ::GetOverlappedResult(file, read.Get(), &got, TRUE);
                return;
            }
            if (!::GetOverlappedResult(file, read.Get(), &got, FALSE))
                return Fail();
            DWORD errors = 0;
            COMSTAT queues{};
            const DWORD more = ::ClearCommError(file, &errors, &queues)
                                   ? std::min<DWORD>(queues.cbInQue, sizeof piece - got)
                                   : 0;
            DWORD gotMore = 0;
            if (more > 0 && !read.Finish(file, ::ReadFile(file, piece + got, more, nullptr, read.Get()), &gotMore))
                return Fail();
            if (got + gotMore > 0 && !Keep(piece, got + gotMore))
                return;
        }
    }

    // False when stopped while waiting for the link to take what it has.
    bool Keep(const char* bytes, DWORD count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_room.wait(lock, [this] {
            return m_received.size() < kMostKept || ::WaitForSingleObject(m_stop, 0) == WAIT_OBJECT_0;
        });
        if (::WaitForSingleObject(m_stop, 0) == WAIT_OBJECT_0)
            return false;
        m_received.append(bytes, count);
        if (m_wake)
            m_wake();
        return true;
    }

    // An unplugged device fails its read; the link hears of it at its next status query.
    void Fail()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_failed = true;
        if (m_wake)
            m_wake();
    }

    static constexpr DWORD kReadPiece = 4096;
    // Beyond this the thread waits for the link to take bytes, and the
    // driver's own queue holds the rest.
    static constexpr std::size_t kMostKept = 1 << 20;

    const HANDLE m_stop;
    std::mutex m_mutex;
    std::condition_variable m_room;
    std::string m_received;
    bool m_failed = false;
    std::function<void()> m_wake;
    std::thread m_reader;
};

WindowsComPortBridge::WindowsComPortBridge() = default;

WindowsComPortBridge::~WindowsComPortBridge() = default;

BridgeStatus WindowsComPortBridge::FT_CreateDeviceInfoList(std::uint32_t* count)
{
    return m_offered.List(ListExtraComPorts(OfferedPorts::ExtraPortsSetting()), ListComPorts(), count);
}

BridgeStatus WindowsComPortBridge::FT_GetDeviceInfoList(BridgeDeviceRecord* records, std::uint32_t* count)
{
    return m_offered.Fill(records, count);
}

BridgeStatus WindowsComPortBridge::FT_Open(int index, BridgeHandle* handle)
{
    if (!handle)
        return kBridgeInvalidParameter;
    const NamedPort* offered = m_offered.At(index);
    if (!offered)
        return kBridgeDeviceNotFound;

    // No sharing: the port is this program's alone while it is open.
    const HANDLE file = ::CreateFileA(offered->path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return OpenFailure(::GetLastError());
    auto port = std::make_unique<OpenPort>(file, DosDeviceName(offered->path));

    // Reads wait for as many bytes as they ask for, without a timeout (the
    // reader asks for what is there or for one byte); writes give up after a stall.
    COMMTIMEOUTS timeouts{};
    timeouts.WriteTotalTimeoutConstant = kWriteStallMs;
    if (!::SetCommTimeouts(file, &timeouts) || !::PurgeComm(file, PURGE_RXCLEAR | PURGE_TXCLEAR))
        return kBridgeIoError; // closes the port
    // The raw line before the first read: a port left with abort-on-error
    // would fail that read at the first line error and drop the connection.
    // An error the port holds from before is cleared with it.
    if (ChangeLineSettings(file, kBridgeIoError, [](ComLineSettings&) {}) != kBridgeOk)
        return kBridgeIoError;
    DWORD errors = 0;
    ::ClearCommError(file, &errors, nullptr);
    port->latencyTimerMs = ComPortLatencyTimerMs(port->name);
    port->StartReading();

    *handle = port.get();
    m_openPorts.push_back(std::move(port));
    return kBridgeOk;
}

// The rest of the raw line (RawLine) is written with every change.
BridgeStatus WindowsComPortBridge::FT_SetBaudRate(BridgeHandle handle, std::uint32_t baud)
{
    OpenPort* port = FindOpenPort(handle);
    if (!port)
        return kBridgeInvalidHandle;
    return ChangeLineSettings(port->file, kBridgeInvalidBaudRate,
                              [baud](ComLineSettings& line) { line.baud = baud; });
}

BridgeStatus WindowsComPortBridge::FT_SetDataCharacteristics(BridgeHandle handle, std::uint8_t wordLength,
                                                             std::uint8_t stopBits, std::uint8_t parity)
{
    const std::optional<ComFrame> frame = FrameFor(wordLength, stopBits, parity);
    if (!frame)
        return kBridgeInvalidParameter;
    OpenPort* port = FindOpenPort(handle);
    if (!port)
        return kBridgeInvalidHandle;
    return ChangeLineSettings(port->file, kBridgeIoError, [&frame](ComLineSettings& line) {
        line.dataBits = frame->dataBits;
        line.stopBits = frame->stopBits;
        line.parity = frame->parity;
        line.parityChecked = frame->parity != ComParity::None;
    });
}

// An unplugged port fails here, once its reader has seen its read fail.
BridgeStatus WindowsComPortBridge::FT_GetStatus(BridgeHandle handle, std::uint32_t* rxBytes,
                                                std::uint32_t* txBytes, std::uint32_t* eventStatus)
{
    OpenPort* port = FindOpenPort(handle);
    if (!port)
        return kBridgeInvalidHandle;
    if (!rxBytes)
        return kBridgeInvalidParameter;
    if (!port->Waiting(rxBytes))
        return kBridgeIoError;
    if (txBytes)
    {
        DWORD errors = 0;
        COMSTAT queues{};
        *txBytes = ::ClearCommError(port->file, &errors, &queues) ? queues.cbOutQue : 0;
    }
    if (eventStatus)
        *eventStatus = 0;
    return kBridgeOk;
}

// Never blocks: the reader has read the bytes already.
BridgeStatus WindowsComPortBridge::FT_Read(BridgeHandle handle, void* buffer, std::uint32_t toRead,
                                           std::uint32_t* bytesRead)
{
    OpenPort* port = FindOpenPort(handle);
    if (!port)
        return kBridgeInvalidHandle;
    if (!bytesRead || (!buffer && toRead > 0))
        return kBridgeInvalidParameter;
    *bytesRead = port->Take(buffer, toRead);
    return kBridgeOk;
}

BridgeStatus WindowsComPortBridge::FT_Write(BridgeHandle handle, const void* buffer, std::uint32_t toWrite,
                                            std::uint32_t* bytesWritten)
{
    OpenPort* port = FindOpenPort(handle);
    if (!port)
        return kBridgeInvalidHandle;
    if (!buffer && toWrite > 0)
        return kBridgeInvalidParameter;
    DWORD written = 0;
    const bool done =
        port->write.Finish(port->file, ::WriteFile(port->file, buffer, toWrite, nullptr, port->write.Get()), &written);
    if (bytesWritten)
        *bytesWritten = written;
    return done && written == toWrite ? kBridgeOk : kBridgeIoError;
}

BridgeStatus WindowsComPortBridge::FT_Close(BridgeHandle handle)
{
    const auto open = std::find_if(m_openPorts.begin(), m_openPorts.end(),
                                   [handle](const auto& port) { return handle && port.get() == handle; });
    if (open == m_openPorts.end())
        return kBridgeInvalidHandle;
    m_openPorts.erase(open); // ends its waiting thread and closes the port
    return kBridgeOk;
}

bool WindowsComPortBridge::CanNoticeArrivals(BridgeHandle handle) const
{
    return FindOpenPort(handle) != nullptr;
}

bool WindowsComPortBridge::StartArrivalNotice(BridgeHandle handle, std::function<void()> wake)
{
    OpenPort* port = FindOpenPort(handle);
    if (!port)
        return false;
    port->SetWake(std::move(wake));
    return true;
}

void WindowsComPortBridge::StopArrivalNotice(BridgeHandle handle)
{
    if (OpenPort* port = FindOpenPort(handle))
        port->SetWake(nullptr);
}

std::string WindowsComPortBridge::PortName(BridgeHandle handle) const
{
    const OpenPort* port = FindOpenPort(handle);
    return port ? port->name : std::string();
}

std::optional<int> WindowsComPortBridge::LatencyTimerMs(BridgeHandle handle) const
{
    const OpenPort* port = FindOpenPort(handle);
    return port ? port->latencyTimerMs : std::nullopt;
}

WindowsComPortBridge::OpenPort* WindowsComPortBridge::FindOpenPort(BridgeHandle handle) const
{
    for (const auto& port : m_openPorts)
        if (handle && port.get() == handle)
            return port.get();
    return nullptr;
}
