#pragma once

#include <cstddef>
#include <string>
#include <utility>

namespace devsim
{

// The simulated USB serial port: a pseudo-terminal whose slave side the tool
// opens through a symlink at a fixed path. "Plugging in" creates the pair and
// the symlink, "unplugging" closes both ends (the tool's open fd then sees a
// hang-up) and removes the symlink.
class PtyPort
{
public:
    explicit PtyPort(std::string linkPath) : m_linkPath(std::move(linkPath)) {}
    ~PtyPort() { Unplug(); }
    PtyPort(const PtyPort&) = delete;
    PtyPort& operator=(const PtyPort&) = delete;

    // Refuses (with a message) a link path that exists and is not a symlink, so
    // that a real file is never replaced.
    static bool CheckLinkPath(const std::string& linkPath, std::string& error);

    // Creates the pseudo-terminal in raw mode and points the symlink at it. The
    // simulator keeps its own slave fd open, so the master never reads EIO while
    // the tool closes and reopens the port.
    bool Plug(std::string& error);
    void Unplug();

    bool IsPlugged() const { return m_masterFd >= 0; }
    // Bytes written towards the tool that it has not read yet. An unplug
    // discards them: the tool's next read sees only the hang-up.
    std::size_t UnreadByTool() const;
    int MasterFd() const { return m_masterFd; }
    const std::string& SlavePath() const { return m_slavePath; }
    const std::string& LinkPath() const { return m_linkPath; }

private:
    bool PointLinkAtSlave(std::string& error);
    void RemoveOwnLink();

    std::string m_linkPath;
    std::string m_slavePath;
    int m_masterFd = -1;
    int m_slaveFd = -1;
};

} // namespace devsim
