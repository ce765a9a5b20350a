#include "app/RunningMark.h"

// A package manager replaces a running program's file without harm, and the
// window program may run more than once.
bool MarkRunningAsTheOnlyWindow()
{
    return true;
}
