#include "monitor/DeviceSettings.h"

#include "link/ResponseKeys.h"
#include "monitor/StatusDecoding.h"

#include <wx/intl.h>
#include <wx/tokenzr.h>

namespace
{
const SettingInfo kSettings[SettingCount] = {
    {"configuration-word", 0, 0x7FFFF, RequestKind::Configuration},
    {"operating-mode", 0, 3, RequestKind::Mode},
    {"delay-armed-to-trigger", 0, 65534, RequestKind::Delays},
    {"delay-trigger-to-fog", 0, 65534, RequestKind::Delays},
    {"sequence-fog-1", 0, 65534, RequestKind::Sequence},
    {"sequence-pause-1", 0, 65534, RequestKind::Sequence},
    {"sequence-fog-2", 0, 65534, RequestKind::Sequence},
    {"sequence-pause-2", 0, 65534, RequestKind::Sequence},
    {"sequence-fog-3", 0, 65534, RequestKind::Sequence},
    {"sequence-pause-3", 0, 65534, RequestKind::Sequence},
    {"sequence-fog-4", 0, 65534, RequestKind::Sequence},
    {"sequence-pause-4", 0, 65534, RequestKind::Sequence},
    {"sequence-fog-5", 0, 65534, RequestKind::Sequence},
    {"fluid-threshold", 0, 255, RequestKind::Threshold},
    {"test-button", 0, 1, RequestKind::TestButton},
    {"battery-test-interval", 0, 4, RequestKind::BatterySchedule},
    {"battery-test-hour", 0, 23, RequestKind::BatterySchedule},
    {"battery-test-weekday", 0, 6, RequestKind::BatterySchedule},
    {"battery-test-day", 0, 30, RequestKind::BatterySchedule},
};

bool InRange(SettingId setting, long long value)
{
    return value >= kSettings[setting].lowest && value <= kSettings[setting].highest;
}
} // namespace

const SettingInfo& InfoOf(SettingId setting)
{
    return kSettings[setting];
}

bool ModelHasSetting(DeviceType model, SettingId setting)
{
    switch (setting)
    {
    case SettingOperatingMode:
    case SettingBatteryInterval:
    case SettingBatteryHour:
    case SettingBatteryWeekday:
    case SettingBatteryDay: return model == DeviceTypes::DeviceStornavelquin;
    default: return model != DeviceTypes::DeviceNone;
    }
}

wxString SettingLabel(SettingId setting)
{
    if (setting >= SettingSequence1 && setting <= SettingSequence9)
    {
        const int index = setting - SettingSequence1;
        return wxString::Format(index % 2 == 0 ? _("Fog %d") : _("Pause %d"), index / 2 + 1);
    }
    switch (setting)
    {
    case SettingConfigurationWord: return _("Configuration word");
    case SettingOperatingMode: return _("Operating mode");
    case SettingDelayArmedTrigger: return _("armed -> trigger");
    case SettingDelayTriggerFog: return _("trigger -> fog");
    case SettingFluidThreshold: return _("threshold");
    case SettingTestButton: return _("Test button");
    case SettingBatteryInterval: return _("battery test schedule");
    case SettingBatteryHour: return _("hour of the battery test");
    case SettingBatteryWeekday: return _("weekday of the battery test");
    case SettingBatteryDay: return _("day of the battery test");
    default: return wxString();
    }
}

void DeviceSettings::TakeIdentification(DeviceType identified, const wxString& identification)
{
    if (identified != model)
        values = {};
    model = identified;
    firmware = FirmwareOf(identification);
}

bool DeviceSettings::TakeReport(int responseId, const wxString& value)
{
    auto store = [this](SettingId setting, std::optional<long long> number) {
        if (!number || !InRange(setting, *number))
            return false;
        values[setting] = *number;
        return true;
    };
    if (responseId >= RespR0 && responseId < RespR9 && (responseId - RespR0) % 2 == 0)
        return store(static_cast<SettingId>(SettingSequence1 + (responseId - RespR0) / 2),
                     ParseHex(value));
    switch (responseId)
    {
    case RespRC: return store(SettingConfigurationWord, ParseDecimal(value));
    case RespRM: return store(SettingOperatingMode, ParseDecimal(value));
    case RespRZ: return store(SettingDelayArmedTrigger, ParseDecimal(value));
    case RespRY: return store(SettingDelayTriggerFog, ParseDecimal(value));
    case RespRG:
        // The window shows the low byte of what the device reports.
        if (const std::optional<long long> threshold = ParseDecimal(value))
            return store(SettingFluidThreshold, *threshold & 0xff);
        return false;
    case RespRT:
        if (const std::optional<long long> state = ParseDecimal(value))
            return store(SettingTestButton, *state == 1 ? 1 : 0);
        return false;
    case RespRB:
    {
        // Only the building model's record carries the schedule.
        if (model != DeviceTypes::DeviceStornavelquin)
            return false;
        const BatteryRecord record = ParseBatteryRecord(value);
        bool any = false;
        any |= record.interval && store(SettingBatteryInterval, record.interval);
        any |= record.hour && store(SettingBatteryHour, record.hour);
        any |= record.weekday && store(SettingBatteryWeekday, record.weekday);
        any |= record.day && store(SettingBatteryDay, record.day);
        return any;
    }
    default: return false;
    }
}

bool DeviceSettings::Complete() const
{
    if (model == DeviceTypes::DeviceNone)
        return false;
    for (int setting = 0; setting < SettingCount; ++setting)
        if (ModelHasSetting(model, static_cast<SettingId>(setting)) && !values[setting])
            return false;
    return true;
}

wxString FirmwareOf(const wxString& identification)
{
    wxStringTokenizer tokens(identification, " ", wxTOKEN_STRTOK);
    while (tokens.HasMoreTokens())
        if (tokens.GetNextToken() == "v.")
            return tokens.GetNextToken().Trim(true).Trim(false);
    return wxString();
}
