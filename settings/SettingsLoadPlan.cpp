#include "settings/SettingsLoadPlan.h"

#include "settings/FirmwareLocks.h"
#include "settings/SettingWords.h"

namespace
{
int ModeOf(const DeviceSettings& settings)
{
    return static_cast<int>(settings.values[SettingOperatingMode].value_or(0));
}

// What the device's firmware keeps of the file: the settings it locks stay
// off, or as the device has them, as the Settings page keeps them.
void KeepToTheFirmware(const DeviceSettings& device, SettingsLoadPlan& plan)
{
    const FirmwareLocks locks = LocksOf(device.model, device.generation);
    std::optional<long long>& word = plan.file.values[SettingConfigurationWord];
    if (word)
    {
        ConfFlags flags = FlagsOfWord(plan.file.model, *word);
        for (ConfSetting setting : locks.keptOff)
            if (flags[setting])
            {
                flags[setting] = false;
                plan.notTaken.Add(OptionCaption(plan.file.model, ModeOf(plan.file), setting));
            }
        word = EncodeConfigWord(plan.file.model, flags);
    }
    std::optional<long long>& delay = plan.file.values[SettingDelayTriggerFog];
    const std::optional<long long>& kept = device.values[SettingDelayTriggerFog];
    if (locks.triggerToFogDelay && kept && delay != kept)
    {
        delay = kept;
        plan.notTaken.Add(SettingLabel(SettingDelayTriggerFog));
    }
}
} // namespace

SettingsLoadPlan PlanSettingsLoad(const DeviceSettings& device, const DeviceSettings& file)
{
    SettingsLoadPlan plan;
    plan.file = file;
    KeepToTheFirmware(device, plan);
    plan.rows = CompareSettings(device, plan.file);
    // What the device never reports may differ unseen: the word goes out, so
    // that the device has the file's value, which still cannot be checked.
    const std::vector<ConfSetting> unreported = UnreportedSettings(plan.file.model);
    for (ConfSetting setting : unreported)
        plan.notChecked.Add(OptionCaption(plan.file.model, ModeOf(plan.file), setting));
    for (SettingComparison& row : plan.rows)
        if (row.setting == SettingConfigurationWord && !unreported.empty())
            row.differs = true;
    plan.saves = SavesFor(plan.rows);
    return plan;
}
