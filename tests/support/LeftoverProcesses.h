#pragma once

// What keeps the programs a test starts (the simulator, the tool) from
// outliving it, and finds the programs that share a device's port with it.
// A program left running from a test that was cut short keeps opening its
// port, and a later test's pseudo-terminal, given the same number, is then
// read by two programs: the later test fails without saying why.
#ifndef _WIN32
#include <string>
#include <sys/types.h>
#include <vector>

// Called in a child just forked, before it runs its program: the kernel ends
// the child when `parent` (the test program) ends, however that ends (a
// crash, a kill, a time-out). A parent already gone ends it at once.
void EndWithParent(pid_t parent);

// The programs, other than those in `except`, that have the file at `path`
// open (for a link, the file it points to): each as its process id and
// command line, for a test's message.
std::vector<std::string> ProgramsHolding(const std::string& path, const std::vector<pid_t>& except);
#endif
