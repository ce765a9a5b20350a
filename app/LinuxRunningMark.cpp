#include "app/RunningMark.h"

// A package manager replaces a running program's file without harm, and the
// window program may run more than once: a start with the service code opens
// a window of its own with the Service page.
bool MarkRunningAsTheOnlyWindow(bool)
{
    return true;
}

void ListenForServiceModeAskedByLaterStarts(std::function<void()>)
{
}
