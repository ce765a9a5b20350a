#pragma once

#include "link/bridge/DeviceType.h"
#include "link/ConfigWord.h"

#include <array>
#include <optional>
#include <wx/string.h>

// What a configuration write changes, in the Settings page's captions. The
// whole word goes out on every click, so what the technician changed is told
// by the options that differ from the word the device has: as it last
// reported it, or as it was last written (a second click before the device's
// next report names only its own change).
class OptionChanges
{
public:
    void Reported(DeviceType model, long long word);
    // The options the word changes with their new state ("\"AND\" on"),
    // translated and joined; empty when no change is known. The word is then
    // taken as the device's.
    wxString Written(DeviceType model, int mode, long long word);
    void Forget() { m_known = {}; }

private:
    // Only the options a report shows: the others are known from writes.
    std::array<std::optional<bool>, ConfSettingCount> m_known{};
};
