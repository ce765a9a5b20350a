#pragma once

#include "link/bridge/DeviceType.h"

#include <string>

// The model whose bridge carries this USB product description, compared
// exactly and with case ("PellomarixXL" is never "Pellomarix"); DeviceNone
// for any other description.
DeviceType ModelNamedBy(const std::string& description);
// The description that names the model; empty for none.
std::string DescriptionOf(DeviceType model);
