/*
 * Keeps the settings a device reports about itself and knows how each one is labelled, ranged and
 * saved. An identification sets model and firmware first; each report line is then decoded for
 * that model, SettingsIn turns it into pairs of setting and value, and Take stores them. SettingId
 * is the shared index: it picks the row in the table, the slot in the stored values and the label.
 * ModelHasSetting decides which slots must be filled before the record is complete.
 */
#include "device/DeviceSettings.h"

#include "device/DeviceLine.h"
#include "link/ResponseKeys.h"

#include <wx/intl.h>
#include <wx/tokenzr.h>

namespace
{
// Indexed directly by SettingId, so the rows must keep the order of the enum: a row moved here
// would give a setting another one's key, range and save. The 255 lies outside its row's range, so
// a check against lowest and highest alone would refuse it.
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
    {"battery-test-hour", 0, 23, RequestKind::BatterySchedule, 255},
    {"battery-test-weekday", 0, 6, RequestKind::BatterySchedule, 255},
    {"battery-test-day", 0, 30, RequestKind::BatterySchedule, 255},
};
} // namespace

const SettingInfo& InfoOf(SettingId setting)
{
    // Nothing checks the index: SettingCount is one past the last row and must not be passed.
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
    case SettingFluidThreshold: // the Pellomarix has no level indicator
        return model == DeviceTypes::DevicePellomarixXL || model == DeviceTypes::DeviceStornavelquin;
    default: return model != DeviceTypes::DeviceNone;
    }
}

wxString SettingLabel(SettingId setting, Wording wording)
{
    const auto words = [wording](const char* text) {
        return wording == Wording::English ? wxString(text) : wxGetTranslation(text);
    };
    if (setting >= SettingSequence1 && setting <= SettingSequence9)
    {
        // The offset is even for fog and odd for pause, and each fog shares its number with the
        // pause after it: offset 3 gives "Pause 2" (3 / 2 + 1), offset 8 gives "Fog 5".
        const int index = setting - SettingSequence1;
        return wxString::Format(index % 2 == 0 ? words(wxTRANSLATE("Fog %d")) : words(wxTRANSLATE("Pause %d")),
                                index / 2 + 1);
    }
    switch (setting)
    {
    case SettingConfigurationWord: return words(wxTRANSLATE("Configuration word"));
    case SettingOperatingMode: return words(wxTRANSLATE("Operating mode"));
    case SettingDelayArmedTrigger: return words(wxTRANSLATE("armed -> trigger"));
    case SettingDelayTriggerFog: return words(wxTRANSLATE("trigger -> fog"));
    case SettingFluidThreshold: return words(wxTRANSLATE("threshold"));
    case SettingTestButton: return words(wxTRANSLATE("Test button"));
    case SettingBatteryInterval: return words(wxTRANSLATE("battery test schedule"));
    case SettingBatteryHour: return words(wxTRANSLATE("hour of the battery test"));
    case SettingBatteryWeekday: return words(wxTRANSLATE("weekday of the battery test"));
    case SettingBatteryDay: return words(wxTRANSLATE("day of the battery test"));
    default: return wxString();
    }
}

void DeviceSettings::TakeIdentification(DeviceType identified, const wxString& identification)
{
    // Needs the old model, so it comes before the assignment below. The same model identifying
    // itself again keeps the values already reported.
    if (identified != model)
        values = {};
    model = identified;
    firmware = FirmwareOf(identification);
    generation = ClassifyFirmware(identified, identification);
}

bool DeviceSettings::Take(const DeviceLine& line)
{
    const auto settings = SettingsIn(line);
    // A setting the line does not carry keeps its stored value. The result says that something was
    // carried, not that it differs from before.
    for (const auto& [setting, value] : settings)
        values[setting] = value;
    return !settings.empty();
}

bool DeviceSettings::TakeReport(int responseId, const wxString& value)
{
    // Decoding depends on the stored model, so TakeIdentification has to come before the first
    // report.
    return Take(DecodeDeviceLine(model, responseId, value));
}

bool DeviceSettings::Complete() const
{
    // Without a model ModelHasSetting denies every setting, so the loop would find nothing missing
    // and an empty record would count as complete.
    if (model == DeviceTypes::DeviceNone)
        return false;
    for (int setting = 0; setting < SettingCount; ++setting)
        if (ModelHasSetting(model, static_cast<SettingId>(setting)) && !values[setting])
            return false;
    return true;
}

wxString FirmwareOf(const wxString& identification)
{
    // wxTOKEN_STRTOK skips runs of spaces, so extra spaces after "v." do no harm. The "v." must
    // stand alone: "v. 2.3" gives "2.3", while "v.2.3" gives an empty string.
    wxStringTokenizer tokens(identification, " ", wxTOKEN_STRTOK);
    while (tokens.HasMoreTokens())
        if (tokens.GetNextToken() == "v.")
            return tokens.GetNextToken().Trim(true).Trim(false);
    return wxString();
}

std::vector<std::pair<SettingId, long long>> SettingsIn(const DeviceLine& line)
{
    std::vector<std::pair<SettingId, long long>> settings;
    // A value that is not there yields no pair, so Take leaves the old one standing.
    auto add = [&settings](SettingId setting, std::optional<long long> value) {
        if (value)
            settings.emplace_back(setting, *value);
    };
    // R9 reports a value of the device's list that is no setting of the sequence.
    if (IsSequenceReport(line.key) && line.sequenceIndex < kSequenceValues)
    {
        add(static_cast<SettingId>(SettingSequence1 + line.sequenceIndex), line.number);
        return settings;
    }
    switch (line.key)
    {
    case RespRC: add(SettingConfigurationWord, line.number); break;
    case RespRM: add(SettingOperatingMode, line.number); break;
    case RespRZ: add(SettingDelayArmedTrigger, line.number); break;
    case RespRY: add(SettingDelayTriggerFog, line.number); break;
    case RespRG: add(SettingFluidThreshold, line.number); break;
    case RespRT: add(SettingTestButton, line.number); break;
    case RespRB:
        // One battery line can yield up to four pairs; each part is left out on its own when it is
        // missing.
        add(SettingBatteryInterval, line.battery.interval);
        add(SettingBatteryHour, line.battery.hour);
        add(SettingBatteryWeekday, line.battery.weekday);
        add(SettingBatteryDay, line.battery.day);
        break;
    default: break;
    }
    return settings;
}
