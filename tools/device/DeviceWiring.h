#pragma once

#include "tools/device/DeviceModel.h"

#include <cstdint>

namespace devsim
{

// What the model's inputs and fault bits mean where it is installed, as masks
// of the input word (bit n-1 is input n) and of the fault word; zero where the
// model has no such input. The tool labels the inputs the same way.
struct DeviceWiring
{
    std::uint32_t arming;       // active: armed (vehicle: input 2; building: input 1, set/unset)
    std::uint32_t verification; // building only
    std::uint32_t triggerP;     // the building model's trigger 1
    std::uint32_t triggerN;     // the building model's trigger 2
    std::uint32_t trigger3;     // building only
    std::uint32_t fireAlarm;    // building only
    std::uint32_t mainsFailedFault; // building only: the vehicle models have no mains
};

DeviceWiring WiringOf(Model model);

} // namespace devsim
