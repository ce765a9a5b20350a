#include "tools/device/DeviceWiring.h"

namespace devsim
{

DeviceWiring WiringOf(Model model)
{
    if (IsBuildingModel(model))
        return DeviceWiring{1u << 0, 1u << 1, 1u << 2, 1u << 3, 1u << 4, 1u << 5, 1u << 1};
    // Input 1 is the ignition, which the journal does not follow.
    return DeviceWiring{1u << 1, 0, 1u << 2, 1u << 3, 0, 0, 0};
}

} // namespace devsim
