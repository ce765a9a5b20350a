#pragma once

#include "device/StatusDecoding.h"
#include "link/bridge/DeviceType.h"
#include "link/ConfigWord.h"

#include <vector>

// What a model's early firmware does not take, as the Settings page shows it
// (those controls stay off, or as the device reports them, and cannot be
// changed): the Pellomarix 1.0 can neither stop fog by disarming nor delay it
// after a trigger; the early PellomarixXL (1.0, 1.1) has neither the level
// indicator when armed nor an inverted output 3. Any other firmware, and an
// unknown one, takes everything.
struct FirmwareLocks
{
    std::vector<ConfSetting> keptOff; // settings of the configuration word it keeps off
    bool triggerToFogDelay = false;   // the delay after a trigger stays as the device has it

    bool KeepsOff(ConfSetting setting) const;
};

FirmwareLocks LocksOf(DeviceType model, FirmwareGeneration generation);
