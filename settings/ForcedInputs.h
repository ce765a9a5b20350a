#pragma once

#include "link/bridge/DeviceType.h"
#include "link/ConfigWord.h"

#include <vector>

// The inputs (numbered from 1) that the building model's operating mode needs
// enabled before its configuration word goes out: normal mode and mode 3 need
// one trigger input (input 3 unless 3, 4 or 5 is enabled already), area mode
// inputs 3 and 5, panic mode input 3. No selection or another mode: none.
std::vector<int> InputsForcedByMode(int mode, bool input3Enabled, bool input4Enabled,
                                    bool input5Enabled);

// The configuration word's settings as they go out: on the building model the
// inputs its operating mode needs are enabled; other models go as they are.
ConfFlags WithModeInputs(DeviceType model, ConfFlags flags, long long mode);
