#include "settings/SettingSaves.h"

#include "link/ResponseKeys.h"
#include "settings/ForcedInputs.h"

SaveValues ValuesOf(const DeviceSettings& settings)
{
    return [values = settings.values](SettingId setting) { return values[setting].value_or(0); };
}

namespace
{
// The word's settings, with the inputs the operating mode needs enabled.
ConfFlags FlagsToSend(DeviceType model, const SaveValues& values)
{
    return WithModeInputs(model, FlagsOfWord(model, values(SettingConfigurationWord)),
                          values(SettingOperatingMode));
}
} // namespace

long long WordToSend(DeviceType model, const SaveValues& values)
{
    return EncodeConfigWord(model, FlagsToSend(model, values));
}

DeviceSettings AsSaved(const DeviceSettings& file)
{
    DeviceSettings saved = file;
    if (file.values[SettingConfigurationWord])
        saved.values[SettingConfigurationWord] = WordToSend(file.model, ValuesOf(file));
    return saved;
}

SettingSaves::SettingSaves(Com& com) : m_com(com)
{
}

void SettingSaves::ServeEditors(SaveValues editorValues)
{
    m_editorValues = std::move(editorValues);
    m_sequenceSource = m_editorValues;
    m_delaySource = m_editorValues;
}

SaveValues& SettingSaves::SourceOf(RequestKind chain)
{
    return chain == RequestKind::Sequence ? m_sequenceSource : m_delaySource;
}

bool SettingSaves::Start(RequestKind save, SaveValues values)
{
    switch (save)
    {
    case RequestKind::Sequence:
        m_sequenceSource = values;
        return m_com.CommandSetSequences(0, static_cast<long>(values(SettingSequence1)));
    case RequestKind::Delays:
        m_delaySource = values;
        return m_com.CommandSetDelay(static_cast<short>(values(SettingDelayArmedTrigger)));
    case RequestKind::Threshold:
        return m_com.CommandSetFluidThreshold(static_cast<unsigned char>(values(SettingFluidThreshold)));
    case RequestKind::Configuration:
    {
        return m_com.CommandSetConf(FlagsToSend(m_com.GetDeviceType(), values));
    }
    case RequestKind::Mode: return m_com.CommandSetMode(static_cast<char>(values(SettingOperatingMode)));
    case RequestKind::TestButton: return m_com.CommandSetEnableTB(values(SettingTestButton) == 1);
    case RequestKind::BatterySchedule:
        return m_com.CommandSetBatteryInterval(static_cast<BatteryInterval>(values(SettingBatteryInterval)),
                                               static_cast<unsigned char>(values(SettingBatteryHour)),
                                               static_cast<unsigned char>(values(SettingBatteryWeekday)),
                                               static_cast<unsigned char>(values(SettingBatteryDay)));
    default: return false;
    }
}

void SettingSaves::TakeLine(const DeviceLine& line)
{
    if (line.key == RespSZ)
    {
        if (m_delaySource)
            m_com.CommandSetFogDelay(static_cast<short>(m_delaySource(SettingDelayTriggerFog)));
        return;
    }
    if (line.key == RespSY)
        return EndChain(RequestKind::Delays);
    // S9 acknowledges nothing of a chain: the sequence has kSequenceValues.
    if (!IsSequenceAcknowledgement(line.key) || line.sequenceIndex >= kSequenceValues)
        return;
    if (line.sequenceIndex == kSequenceValues - 1)
        return EndChain(RequestKind::Sequence);
    const int next = line.sequenceIndex + 1;
    if (m_sequenceSource)
        m_com.CommandSetSequences(
            next, static_cast<long>(m_sequenceSource(static_cast<SettingId>(SettingSequence1 + next))));
}

std::vector<int> SettingSaves::AcknowledgementKeys()
{
    std::vector<int> keys;
    for (int n = 0; n < kSequenceValues; ++n) // S9 acknowledges nothing of a chain
        keys.push_back(SequenceAcknowledgementKey(n));
    keys.insert(keys.end(), {RespSZ, RespSY});
    return keys;
}

void SettingSaves::ForgetChains()
{
    m_sequenceSource = m_editorValues;
    m_delaySource = m_editorValues;
}

void SettingSaves::EndChain(RequestKind chain)
{
    // The next acknowledgement without a save of its own belongs to the editors.
    SourceOf(chain) = m_editorValues;
    if (m_onChainEnd)
        m_onChainEnd(chain);
}
