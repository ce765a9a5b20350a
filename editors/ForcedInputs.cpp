#include "editors/ForcedInputs.h"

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
