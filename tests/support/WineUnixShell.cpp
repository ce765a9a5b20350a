#ifdef _WIN32
#include "tests/support/WineUnixShell.h"

#include <gtest/gtest.h>
#include <windows.h>

void RunUnixShell(const std::string& script)
{
    std::string commandLine = "/bin/sh -c \"" + script + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &process))
        << script;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

std::string UnixPath(const wxString& path)
{
    wxString unix = path;
    if (unix.Upper().StartsWith("Z:"))
        unix.erase(0, 2);
    unix.Replace("\\", "/");
    return unix.ToStdString();
}
#endif
