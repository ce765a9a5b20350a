/*
 * Drives one Linux tty through system calls and turns their errors into bridge statuses. Open
 * claims the device, locks it and sets raw mode; speed and framing changes then go through
 * ChangeTermios, which checks what the driver really applied. The descriptor is non-blocking, so
 * Read returns at once and Write waits only when the transmit queue is full. GetQueueStatus and
 * Read share m_reportedWaiting, which lets Read tell an idle line from a lost device.
 */
#include "link/bridge/SerialPortTty.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace
{
// How long a write waits for room in the transmit queue before it gives up.
constexpr int kWriteStallMs = 200;

// poll reports these whether or not they were asked for, so callers test them in revents only.
constexpr short kGoneEvents = POLLHUP | POLLERR | POLLNVAL;

// A speed_t constant is a code and need not equal the rate, hence the table. For an unlisted rate
// *speed is left unset, so callers must check the result.
bool FindSpeed(std::uint32_t baud, speed_t* speed)
{
    static const std::pair<std::uint32_t, speed_t> kSpeeds[] = {
        {1200, B1200},   {2400, B2400},   {4800, B4800},     {9600, B9600},
        {19200, B19200}, {38400, B38400}, {57600, B57600},   {115200, B115200},
        {230400, B230400}, {460800, B460800}, {921600, B921600}};
    for (const auto& [rate, constant] : kSpeeds)
    {
        if (rate == baud)
        {
            *speed = constant;
            return true;
        }
    }
    return false;
}

// tcsetattr succeeds when any part of a change took, so the result is read
// back and checked.
template <typename Change, typename Confirm>
BridgeStatus ChangeTermios(int fd, Change change, Confirm confirm)
{
    termios settings{};
    if (::tcgetattr(fd, &settings) != 0)
        return kBridgeIoError;
    // Starts from the current settings, so a baud change keeps the framing and the other way
    // round.
    change(settings);
    if (::tcsetattr(fd, TCSANOW, &settings) != 0)
        return kBridgeIoError;
    termios applied{};
    if (::tcgetattr(fd, &applied) != 0 || !confirm(applied))
        return kBridgeIoError;
    return kBridgeOk;
}

void MakeRaw(termios& settings)
{
    ::cfmakeraw(&settings);
    settings.c_cflag &= ~CRTSCTS;
    // CLOCAL ignores the modem carrier line, without which the tty could report a hang-up; CREAD
    // turns the receiver on.
    settings.c_cflag |= CLOCAL | CREAD;
    // With software flow control on, the XON and XOFF byte values would be swallowed instead of
    // passed as data.
    settings.c_iflag &= ~(IXON | IXOFF | IXANY);
    // Zero for both makes a read return at once with whatever is there, even nothing; Read relies
    // on this.
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
}

// The FTDI bridge otherwise holds received bytes up to 16 ms; the link polls
// every millisecond. Ttys that have no such setting (pseudo-terminals) refuse
// it, which is fine.
void AskForLowLatency(int fd)
{
    serial_struct serial{};
    if (::ioctl(fd, TIOCGSERIAL, &serial) != 0)
        return;
    // Added to the flags just read, so the driver's other settings survive the write back.
    serial.flags |= ASYNC_LOW_LATENCY;
    ::ioctl(fd, TIOCSSERIAL, &serial);
}
} // namespace

SerialPortTty::SerialPortTty(std::string path) : m_path(std::move(path)) {}

SerialPortTty::~SerialPortTty()
{
    Release();
}

BridgeStatus SerialPortTty::Open()
{
    // O_NOCTTY keeps the tty from becoming the controlling terminal, O_NONBLOCK keeps open from
    // waiting for a carrier, and O_CLOEXEC keeps started programs from inheriting the descriptor
    // and the lock with it.
    m_fd = ::open(m_path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0)
    {
        if (errno == EACCES || errno == EPERM)
            return kBridgeAccessDenied;
        if (errno == EBUSY)
            return kBridgeDeviceBusy;
        return kBridgeDeviceNotOpened;
    }
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0)
    {
        // The status is taken before close, which may overwrite errno.
        const BridgeStatus status = errno == EWOULDBLOCK ? kBridgeDeviceBusy : kBridgeIoError;
        ::close(m_fd);
        m_fd = -1;
        return status;
    }
    const BridgeStatus status = ChangeTermios(m_fd, MakeRaw, [](const termios& applied) {
        return (applied.c_lflag & (ICANON | ECHO | ISIG)) == 0 && (applied.c_oflag & OPOST) == 0;
    });
    if (status != kBridgeOk)
    {
        Release();
        return status;
    }
    AskForLowLatency(m_fd);
    return kBridgeOk;
}

BridgeStatus SerialPortTty::SetBaudRate(std::uint32_t baud)
{
    speed_t speed;
    // An unknown rate is reported as such even when the port is closed, because this check comes
    // first.
    if (!FindSpeed(baud, &speed))
        return kBridgeInvalidBaudRate;
    if (m_fd < 0)
        return kBridgeIoError;
    return ChangeTermios(
        m_fd,
        [speed](termios& settings) {
            ::cfsetispeed(&settings, speed);
            ::cfsetospeed(&settings, speed);
        },
        [speed](const termios& applied) {
            return ::cfgetospeed(&applied) == speed && ::cfgetispeed(&applied) == speed;
        });
}

BridgeStatus SerialPortTty::SetDataCharacteristics(std::uint8_t wordLength, std::uint8_t stopBits,
                                                   std::uint8_t parity)
{
    if ((wordLength != 7 && wordLength != 8) || (stopBits != 0 && stopBits != 2) || parity > 2)
        return kBridgeInvalidParameter;
    if (m_fd < 0)
        return kBridgeIoError;

    // Every framing bit is cleared before the new ones are set, so nothing lingers from before.
    // Going from odd to even parity drops PARODD; 7 data bits, even parity and two stop bits give
    // CS7, PARENB and CSTOPB.
    constexpr tcflag_t kFraming = CSIZE | CSTOPB | PARENB | PARODD;
    tcflag_t framing = wordLength == 8 ? CS8 : CS7;
    if (stopBits == 2)
        framing |= CSTOPB;
    if (parity == 1)
        framing |= PARENB | PARODD;
    else if (parity == 2)
        framing |= PARENB;
    return ChangeTermios(
        m_fd, [framing](termios& settings) { settings.c_cflag = (settings.c_cflag & ~kFraming) | framing; },
        [framing](const termios& applied) { return (applied.c_cflag & kFraming) == framing; });
}

BridgeStatus SerialPortTty::GetQueueStatus(std::uint32_t* rxBytes, std::uint32_t* txBytes)
{
    // Called every millisecond: one poll to notice a hang-up, one ioctl for
    // the count. A hung-up tty may still answer FIONREAD, so poll comes first.
    if (m_fd < 0 || HasHungUp())
        return kBridgeIoError;
    int waiting = 0;
    if (::ioctl(m_fd, FIONREAD, &waiting) != 0 || waiting < 0)
        return kBridgeIoError;
    m_reportedWaiting = static_cast<std::uint32_t>(waiting);
    *rxBytes = m_reportedWaiting;
    if (txBytes)
    {
        // A failed TIOCOUTQ counts as an empty queue and does not fail the call.
        int queued = 0;
        *txBytes = ::ioctl(m_fd, TIOCOUTQ, &queued) == 0 && queued > 0 ? static_cast<std::uint32_t>(queued) : 0;
    }
    return kBridgeOk;
}

BridgeStatus SerialPortTty::Read(void* buffer, std::uint32_t toRead, std::uint32_t* bytesRead)
{
    *bytesRead = 0;
    if (m_fd < 0)
        return kBridgeIoError;
    if (toRead == 0)
        return kBridgeOk;
    const ssize_t got = ::read(m_fd, buffer, toRead);
    if (got > 0)
    {
        *bytesRead = static_cast<std::uint32_t>(got);
        // More bytes may arrive after the count was reported. With 4 reported and 10 read, only 4
        // are taken off, so the unsigned value stops at 0 instead of wrapping.
        m_reportedWaiting -= std::min(m_reportedWaiting, *bytesRead);
        return kBridgeOk;
    }
    // Nothing to read yet, or a signal came in: success with zero bytes, and the caller may simply
    // try again.
    if (got < 0 && (errno == EAGAIN || errno == EINTR))
        return kBridgeOk;
    // A raw tty with nothing to read returns 0, so 0 is a failure only when
    // bytes were said to be waiting.
    if (got == 0 && m_reportedWaiting == 0)
        return kBridgeOk;
    return kBridgeIoError;
}

BridgeStatus SerialPortTty::Write(const void* buffer, std::uint32_t toWrite, std::uint32_t* bytesWritten)
{
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    std::uint32_t done = 0;
    BridgeStatus status = m_fd < 0 ? kBridgeIoError : kBridgeOk;
    while (status == kBridgeOk && done < toWrite)
    {
        const ssize_t written = ::write(m_fd, bytes + done, toWrite - done);
        if (written > 0)
        {
            // The driver may take only part: if 60 of 100 bytes fit, the next round offers the
            // remaining 40.
            done += static_cast<std::uint32_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && errno == EAGAIN)
        {
            // The transmit queue is full: wait for room, but not forever.
            pollfd room{m_fd, POLLOUT, 0};
            // The limit applies to each wait, not the whole write, so a slow but moving queue can
            // take longer in total. A timeout ends the write as an I/O error.
            const int ready = ::poll(&room, 1, kWriteStallMs);
            if (ready > 0 && (room.revents & kGoneEvents) == 0)
                continue;
            if (ready < 0 && errno == EINTR)
                continue;
        }
        status = kBridgeIoError;
    }
    // Set on failure too, so the caller can learn how much was accepted before the stall or error.
    if (bytesWritten)
        *bytesWritten = done;
    return status;
}

bool SerialPortTty::HasHungUp() const
{
    pollfd events{m_fd, POLLIN, 0};
    // A zero timeout makes poll look without waiting. If poll itself fails, that does not count as
    // a hang-up.
    return m_fd < 0 || (::poll(&events, 1, 0) > 0 && (events.revents & kGoneEvents) != 0);
}

void SerialPortTty::Release()
{
    if (m_fd < 0)
        return;
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    // Makes a second Release, such as the destructor's after a failed Open, do nothing instead of
    // closing a number the system may have reused.
    m_fd = -1;
}
