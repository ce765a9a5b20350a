#pragma once

#ifdef _WIN32
#include <string>
#include <wx/string.h>

// Under Wine a Windows program can start a Linux one: the tests use this to
// run the Linux simulator and the X server's own tools.

// Starts `/bin/sh -c script` and returns at once: Wine gives no handle to
// wait for a Linux program or signal it, so a script that must be waited for
// leaves a file behind when it is done.
void RunUnixShell(const std::string& script);

// The Linux path behind a path on Wine's drive Z: ("Z:\tmp\x" -> "/tmp/x");
// other paths are returned with '/' for '\'.
std::string UnixPath(const wxString& path);
#endif
