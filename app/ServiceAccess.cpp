#include "app/CommandLine.h"

#ifndef MARROWBY_SERVICE_CODE
#error "MARROWBY_SERVICE_CODE is set by the build configuration"
#endif

bool IsServiceAccessCode(const wxString& code)
{
    // Exact comparison: same case, no trimming.
    return code == wxString::FromUTF8(MARROWBY_SERVICE_CODE);
}
