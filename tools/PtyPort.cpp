#include "tools/PtyPort.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace devsim
{
namespace
{

std::string SystemError(const std::string& what)
{
    return what + ": " + std::strerror(errno);
}

void SetFlag(int fd, int getCommand, int setCommand, int flag)
{
    const int flags = ::fcntl(fd, getCommand);
    if (flags >= 0)
        ::fcntl(fd, setCommand, flags | flag);
}

// No echo and no CR/LF translation from the first byte on: the tool may open
// the port and read before it sets the line up itself.
bool MakeRaw(int slaveFd)
{
    termios settings{};
    if (::tcgetattr(slaveFd, &settings) != 0)
        return false;
    ::cfmakeraw(&settings);
    ::cfsetspeed(&settings, B38400);
    return ::tcsetattr(slaveFd, TCSANOW, &settings) == 0;
}

std::string ReadLink(const std::string& path)
{
    char target[PATH_MAX];
    const ssize_t length = ::readlink(path.c_str(), target, sizeof target - 1);
    return length < 0 ? std::string() : std::string(target, static_cast<std::size_t>(length));
}

} // namespace

bool PtyPort::CheckLinkPath(const std::string& linkPath, std::string& error)
{
    struct stat info{};
    if (::lstat(linkPath.c_str(), &info) != 0)
    {
        if (errno != ENOENT)
        {
            error = SystemError(linkPath);
            return false;
        }
        // Reported here under the path given: the link itself is made under a
        // temporary name beside it, whose failure would name that instead.
        const auto slash = linkPath.find_last_of('/');
        const std::string folder = slash == std::string::npos ? "." : linkPath.substr(0, slash == 0 ? 1 : slash);
        struct stat folderInfo{};
        if (::stat(folder.c_str(), &folderInfo) != 0 || !S_ISDIR(folderInfo.st_mode))
        {
            error = linkPath + ": the folder " + folder + " does not exist";
            return false;
        }
        return true;
    }
    if (!S_ISLNK(info.st_mode))
    {
        error = linkPath + " exists and is not a symlink; refusing to replace it";
        return false;
    }
    return true;
}

bool PtyPort::Plug(std::string& error)
{
    Unplug();
    char slaveName[PATH_MAX] = {};
    if (::openpty(&m_masterFd, &m_slaveFd, slaveName, nullptr, nullptr) != 0)
    {
        error = SystemError("openpty");
        m_masterFd = m_slaveFd = -1;
        return false;
    }
    m_slavePath = slaveName;
    SetFlag(m_masterFd, F_GETFD, F_SETFD, FD_CLOEXEC);
    SetFlag(m_slaveFd, F_GETFD, F_SETFD, FD_CLOEXEC);
    SetFlag(m_masterFd, F_GETFL, F_SETFL, O_NONBLOCK);

    if (!MakeRaw(m_slaveFd))
    {
        error = SystemError("raw mode for " + m_slavePath);
        Unplug();
        return false;
    }
    if (!PointLinkAtSlave(error))
    {
        Unplug();
        return false;
    }
    return true;
}

// A symlink made under a temporary name and renamed over the path replaces an
// old symlink in one step, so the tool never finds the path half-made.
bool PtyPort::PointLinkAtSlave(std::string& error)
{
    if (!CheckLinkPath(m_linkPath, error))
        return false;
    const std::string temporary = m_linkPath + ".devsim-" + std::to_string(::getpid());
    ::unlink(temporary.c_str());
    if (::symlink(m_slavePath.c_str(), temporary.c_str()) != 0)
    {
        // Named after the path the user gave, not the temporary one beside it.
        error = SystemError("cannot create " + m_linkPath);
        return false;
    }
    if (::rename(temporary.c_str(), m_linkPath.c_str()) != 0)
    {
        error = SystemError("rename to " + m_linkPath);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

void PtyPort::Unplug()
{
    if (m_masterFd < 0)
        return;
    RemoveOwnLink();
    ::close(m_masterFd);
    ::close(m_slaveFd);
    m_masterFd = m_slaveFd = -1;
}

// The simulator's own slave fd shares the tool's input queue.
std::size_t PtyPort::UnreadByTool() const
{
    int count = 0;
    if (m_slaveFd < 0 || ::ioctl(m_slaveFd, FIONREAD, &count) != 0 || count < 0)
        return 0;
    return static_cast<std::size_t>(count);
}

// Only our own link goes: someone may have pointed the path elsewhere meanwhile.
void PtyPort::RemoveOwnLink()
{
    struct stat info{};
    if (::lstat(m_linkPath.c_str(), &info) == 0 && S_ISLNK(info.st_mode) &&
        ReadLink(m_linkPath) == m_slavePath)
        ::unlink(m_linkPath.c_str());
}

} // namespace devsim
