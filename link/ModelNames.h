#pragma once

#include "link/bridge/DeviceType.h"

#include <optional>
#include <wx/string.h>

// The models' names, as their bridges describe them and as a settings file
// names them: "Pellomarix", "PellomarixXL", "Stornavelquin".
wxString ModelName(DeviceType model); // empty for none
std::optional<DeviceType> ModelNamed(const wxString& name);
