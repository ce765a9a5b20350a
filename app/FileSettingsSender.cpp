#include "app/FileSettingsSender.h"

#include "link/ResponseKeys.h"

namespace
{
long long Value(const DeviceSettings& file, int setting)
{
    return file.values[setting].value_or(0);
}
} // namespace

bool SendFirstOfSave(Com& com, RequestKind save, const DeviceSettings& file)
{
    switch (save)
    {
    case RequestKind::Sequence:
        return com.CommandSetSequences(0, static_cast<long>(Value(file, SettingSequence1)));
    case RequestKind::Delays:
        return com.CommandSetDelay(static_cast<short>(Value(file, SettingDelayArmedTrigger)));
    case RequestKind::Threshold:
        return com.CommandSetFluidThreshold(static_cast<unsigned char>(Value(file, SettingFluidThreshold)));
    case RequestKind::Configuration:
        return com.CommandSetConf(FlagsOfWord(file.model, Value(file, SettingConfigurationWord)));
    case RequestKind::Mode:
        return com.CommandSetMode(static_cast<char>(Value(file, SettingOperatingMode)));
    case RequestKind::TestButton: return com.CommandSetEnableTB(Value(file, SettingTestButton) == 1);
    case RequestKind::BatterySchedule:
        return com.CommandSetBatteryInterval(
            static_cast<BatteryInterval>(Value(file, SettingBatteryInterval)),
            static_cast<unsigned char>(Value(file, SettingBatteryHour)),
            static_cast<unsigned char>(Value(file, SettingBatteryWeekday)),
            static_cast<unsigned char>(Value(file, SettingBatteryDay)));
    default: return false;
    }
}

void ContinueChain(Com& com, int responseId, const DeviceSettings& file)
{
    if (responseId >= RespS0 && responseId < RespS0 + 16 && (responseId - RespS0) % 2 == 0)
    {
        const int next = (responseId - RespS0) / 2 + 1;
        com.CommandSetSequences(next, static_cast<long>(Value(file, SettingSequence1 + next)));
    }
    else if (responseId == RespSZ)
        com.CommandSetFogDelay(static_cast<short>(Value(file, SettingDelayTriggerFog)));
}
