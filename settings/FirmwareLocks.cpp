#include "settings/FirmwareLocks.h"

#include <algorithm>

bool FirmwareLocks::KeepsOff(ConfSetting setting) const
{
    return std::find(keptOff.begin(), keptOff.end(), setting) != keptOff.end();
}

FirmwareLocks LocksOf(DeviceType model, FirmwareGeneration generation)
{
    if (generation != FirmwareGeneration::Early)
        return {};
    switch (model)
    {
    case DeviceTypes::DevicePellomarix: return {{ConfDisarmStopsFog}, true};
    case DeviceTypes::DevicePellomarixXL: return {{ConfLevelWhenArmed, ConfOutput3Inverted}, false};
    default: return {};
    }
}
