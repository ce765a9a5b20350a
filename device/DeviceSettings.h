#pragma once

#include "device/StatusDecoding.h"
#include "device/Wording.h"
#include "link/bridge/DeviceType.h"
#include "link/ModelNames.h"
#include "link/RequestKind.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>
#include <wx/string.h>

struct DeviceLine;

// The settings a device reports about itself and a settings file carries, in
// the file's order. Values are in the device's own units and numbering.
enum SettingId
{
    SettingConfigurationWord,
    SettingOperatingMode,
    SettingDelayArmedTrigger,
    SettingDelayTriggerFog,
    SettingSequence1, // fog 1, pause 1, fog 2 ... fog 5: nine in a row
    SettingSequence9 = SettingSequence1 + 8,
    SettingFluidThreshold,
    SettingTestButton,
    SettingBatteryInterval,
    SettingBatteryHour,
    SettingBatteryWeekday,
    SettingBatteryDay,
    SettingCount
};

struct SettingInfo
{
    const char* key;     // the name in a settings file
    long long lowest;    // the range a settings file may give and the editors send
    long long highest;
    RequestKind written; // the save that writes it
    // What the editors send besides the range: a battery list without a
    // choice goes out as 255.
    std::optional<long long> noChoice = std::nullopt;
};

const SettingInfo& InfoOf(SettingId setting);
// The settings the model's Settings page lets a technician change, which its
// settings file holds: the building model alone has the operating mode and
// the battery schedule, the Pellomarix has no fluid-level threshold.
bool ModelHasSetting(DeviceType model, SettingId setting);
// The setting as a technician reads it in the window ("trigger -> fog").
wxString SettingLabel(SettingId setting, Wording wording = Wording::Window);

// The stored settings the line reports, in the device's units: what the
// record of the device's settings keeps and the Settings page shows.
std::vector<std::pair<SettingId, long long>> SettingsIn(const DeviceLine& line);

// The device's settings as it last reported them: filled from its report
// lines, never from the window's fields, so that typing not yet saved is in
// none of them.
struct DeviceSettings
{
    DeviceType model = DeviceTypes::DeviceNone;
    wxString firmware; // the version its identification names, "2.3"
    // Whether that firmware locks settings (the vehicle models' first ones).
    FirmwareGeneration generation = FirmwareGeneration::Unknown;
    std::array<std::optional<long long>, SettingCount> values{};

    // The identification line: model and firmware; a new device forgets the
    // old one's settings.
    void TakeIdentification(DeviceType identified, const wxString& identification);
    // A line from the device; true when it carried a setting. The settings are
    // those the line reports as the Settings page shows them; a value that
    // does not read changes nothing.
    bool Take(const DeviceLine& line);
    // The same for a line by its event id and value, from a device of `model`.
    bool TakeReport(int responseId, const wxString& value);
    // Every setting of the model has been reported.
    bool Complete() const;
    void Forget() { *this = DeviceSettings(); }
};

// The version token after "v." in an identification; empty when there is none.
wxString FirmwareOf(const wxString& identification);
