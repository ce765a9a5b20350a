#ifndef _WIN32
#include "tests/support/LeftoverProcesses.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

void EndWithParent(pid_t parent)
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have ended between the fork and the line above, and the
    // signal comes only for an end that follows it.
    if (getppid() != parent)
        _exit(125);
}

namespace
{
std::string CommandLine(const fs::path& process)
{
    std::ifstream file(process / "cmdline", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    std::string line = text.str();
    std::replace(line.begin(), line.end(), '\0', ' ');
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether one of the process's open descriptors is that file. A process that
// ends meanwhile, or whose descriptors may not be read, holds nothing.
bool Holds(const fs::path& process, const struct stat& file)
{
    std::error_code error;
    for (fs::directory_iterator fd(process / "fd", error), end; !error && fd != end; fd.increment(error))
    {
        struct stat opened{};
        if (stat(fd->path().c_str(), &opened) == 0 && SameFile(opened, file))
            return true;
    }
    return false;
}
} // namespace

std::vector<std::string> ProgramsHolding(const std::string& path, const std::vector<pid_t>& except)
{
    std::vector<std::string> holders;
    struct stat file{};
    if (stat(path.c_str(), &file) != 0)
        return holders;
    std::error_code error;
    for (fs::directory_iterator process("/proc", error), end; !error && process != end;
         process.increment(error))
    {
        const std::string name = process->path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const pid_t pid = static_cast<pid_t>(std::atol(name.c_str()));
        if (std::find(except.begin(), except.end(), pid) != except.end())
            continue;
        if (Holds(process->path(), file))
            holders.push_back(name + " (" + CommandLine(process->path()) + ")");
    }
    return holders;
}
#endif
