#include "monitor/SettingsComparison.h"

#include <algorithm>
#include <wx/intl.h>

bool ReportedAs(DeviceType model, SettingId setting, std::optional<long long> reported, long long value)
{
    if (!reported)
        return false;
    if (setting != SettingConfigurationWord)
        return *reported == value;
    return DecodeConfigWord(model, *reported).values == DecodeConfigWord(model, value).values;
}

std::vector<ConfSetting> UnreportedSettings(DeviceType model)
{
    const ConfFlags carried = FlagsOfWord(model, ~0LL);
    const ConfReadBack reported = DecodeConfigWord(model, ~0LL);
    std::vector<ConfSetting> unreported;
    for (int setting = 0; setting < ConfSettingCount; ++setting)
        if (carried[setting] && !reported.values[setting])
            unreported.push_back(static_cast<ConfSetting>(setting));
    return unreported;
}

wxString ConfSettingLabel(ConfSetting setting)
{
    switch (setting)
    {
    case ConfSabotage2Enabled: return _("2nd sabotage switch");
    case ConfDisarmStopsFog: return _("fog generation can be terminated by disarming");
    case ConfLevelWhenArmed: return _("enable level indicator when armed");
    case ConfOutput3Inverted: return _("Output 3 inverted");
    default: return _("Configuration word");
    }
}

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
        rows.push_back({id, reported, *file.values[setting],
                        !ReportedAs(file.model, id, reported, *file.values[setting])});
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
