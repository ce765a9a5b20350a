#include "tools/device/StatusReport.h"

#include <cstdio>

namespace devsim
{
namespace
{

std::string Decimal(long long value)
{
    return std::to_string(value);
}

std::string Hex(unsigned long value)
{
    char text[24];
    std::snprintf(text, sizeof text, "%lX", value);
    return text;
}

bool IsSequenceKey(const std::string& key)
{
    return key.size() == 2 && key[0] == 'R' && key[1] >= '0' && key[1] <= '9';
}

std::optional<std::string> ReportValue(const DeviceState& state, const std::string& key,
                                       std::time_t pcNow)
{
    if (IsSequenceKey(key))
        return Hex(state.sequence[static_cast<std::size_t>(key[1] - '0')]);
    if (key == "RI")
        return Decimal(state.inputs);
    if (key == "RO")
        return Decimal(state.ReportedOutputs());
    if (key == "RE")
        return Hex(state.faults);
    if (key == "RF")
        return Decimal(state.fluidPercent);
    if (key == "RD")
        return state.clock.Report(pcNow);
    if (key == "RC")
        return Decimal(state.configWord);
    if (key == "RZ")
        return Decimal(state.delayArmedTrigger);
    if (key == "RY")
        return Decimal(state.delayTriggerFog);
    if (key == "RG")
        return Decimal(state.fluidThreshold);
    if (key == "RT")
        return Decimal(state.testButton ? 1 : 0);
    if (key == "RB" && state.model == Model::PellomarixXL)
        return Decimal(state.battery.millivolts);
    if (key == "RB" && state.model == Model::Stornavelquin)
        return BatteryRecord(state.battery);
    if (key == "RM" && IsBuildingModel(state.model))
        return Decimal(state.mode);
    return std::nullopt;
}

} // namespace

std::vector<std::string> ReportKeys(Model model)
{
    std::vector<std::string> keys = {"RI", "RO", "RE", "RF", "RD"};
    if (model != Model::Pellomarix)
        keys.push_back("RB");
    keys.push_back("RC");
    if (IsBuildingModel(model))
        keys.push_back("RM");
    for (char n = '0'; n <= '9'; ++n)
        keys.push_back(std::string("R") + n);
    for (const char* key : {"RZ", "RY", "RG", "RT"})
        keys.push_back(key);
    return keys;
}

std::optional<std::string> ReportLine(const DeviceState& state, const std::string& key,
                                      std::time_t pcNow)
{
    const auto value = ReportValue(state, key, pcNow);
    if (!value)
        return std::nullopt;
    return key + *value;
}

std::string BatteryRecord(const Battery& battery)
{
    char record[32];
    std::snprintf(record, sizeof record, "%08X%08X%1X%1X%02X%02X%02X", battery.millivolts,
                  battery.milliamps, battery.testResult & 0xFu, battery.interval & 0xFu,
                  static_cast<unsigned>(battery.hour), static_cast<unsigned>(battery.weekday),
                  static_cast<unsigned>(battery.day));
    return record;
}

} // namespace devsim
