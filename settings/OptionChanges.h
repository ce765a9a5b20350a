#pragma once

#include "device/DeviceLine.h"
#include "device/DeviceSettings.h"
#include "link/bridge/DeviceType.h"
#include "link/ConfigWord.h"
#include "link/RequestKind.h"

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
    void Forget()
    {
        m_known = {};
        m_lastWritten.clear();
    }

    // As a user of a device session follows it: each line the device sends
    // and each write that goes out, with the session's record of the device.
    void Noted(const DeviceLine& line, DeviceType model);
    void Sent(const WrittenRequest& request, const DeviceSettings& reported);
    // What the last configuration write sent changes, for its progress line.
    const wxString& LastWritten() const { return m_lastWritten; }

private:
    wxString m_lastWritten;
    // Only the options a report shows: the others are known from writes.
    std::array<std::optional<bool>, ConfSettingCount> m_known{};
};
