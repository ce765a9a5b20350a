#pragma once

#include "link/bridge/ComLineSettings.h"

#include <windows.h>

// Copies between the system's line settings of a COM port and the link's
// plain view of them; fields the view does not hold stay as they are.
ComLineSettings FromDcb(const DCB& dcb);
void CopyToDcb(const ComLineSettings& line, DCB& dcb);
