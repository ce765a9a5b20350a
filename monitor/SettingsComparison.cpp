#include "monitor/SettingsComparison.h"

#include <algorithm>

std::vector<SettingComparison> CompareSettings(const DeviceSettings& device,
                                               const DeviceSettings& file)
{
    std::vector<SettingComparison> rows;
    for (int setting = 0; setting < SettingCount; ++setting)
    {
        const SettingId id = static_cast<SettingId>(setting);
        if (!ModelHasSetting(file.model, id) || !file.values[setting])
            continue;
        const std::optional<long long> reported =
            device.model == file.model ? device.values[setting] : std::nullopt;
        rows.push_back({id, reported, *file.values[setting], reported != file.values[setting]});
    }
    return rows;
}

std::vector<RequestKind> SavesFor(const std::vector<SettingComparison>& comparison)
{
    // The mode first: on the building model it decides which inputs the
    // configuration word must have enabled.
    const RequestKind order[] = {RequestKind::Mode,           RequestKind::Configuration,
                                 RequestKind::Delays,         RequestKind::Sequence,
                                 RequestKind::Threshold,      RequestKind::TestButton,
                                 RequestKind::BatterySchedule};
    std::vector<RequestKind> saves;
    for (RequestKind save : order)
        if (std::any_of(comparison.begin(), comparison.end(), [save](const SettingComparison& row) {
                return row.differs && InfoOf(row.setting).written == save;
            }))
            saves.push_back(save);
    return saves;
}
