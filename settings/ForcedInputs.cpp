#include "settings/ForcedInputs.h"

std::vector<int> InputsForcedByMode(int mode, bool input3Enabled, bool input4Enabled,
                                    bool input5Enabled)
{
    switch (mode)
    {
    case 0:
    case 3:
        if (!input3Enabled && !input4Enabled && !input5Enabled)
            return {3};
        return {};
    case 1: return {3, 5};
    case 2: return {3};
    default: return {};
    }
}

ConfFlags WithModeInputs(DeviceType model, ConfFlags flags, long long mode)
{
    if (model != DeviceTypes::DeviceStornavelquin || mode < 0 || mode > 3)
        return flags;
    for (int input : InputsForcedByMode(static_cast<int>(mode), flags[ConfInput3Enabled],
                                        flags[ConfInput4Enabled], flags[ConfInput5Enabled]))
        flags[ConfInput1Enabled + input - 1] = true;
    return flags;
}
