#pragma once

#include "firmware/FirmwareTransfer.h"

#include <wx/string.h>

// Reads the value of the device's "FW" line: whether it ends in "ok", and the
// packet address its first four characters may carry.
FirmwareAcknowledgement ReadFirmwareAcknowledgement(const wxString& value);
