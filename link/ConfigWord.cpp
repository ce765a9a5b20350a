#include "link/ConfigWord.h"

#include <vector>

namespace
{
// Where a setting sits in a model's configuration word. A setting that is
// sent but not read back is one the device accepts without reporting it.
struct SettingBit
{
    ConfSetting setting;
    int bit;
    bool readBack = true;
};

using WordLayout = std::vector<SettingBit>;

const WordLayout& PellomarixLayout()
{
    static const WordLayout layout{
        {ConfInput4Enabled, 1},  {ConfInput3Enabled, 2},  {ConfOutput1Enabled, 3},
        {ConfOutput2Enabled, 4}, {ConfOutput3Enabled, 5}, {ConfRadioInstalled, 6},
        {ConfRadioStopsFog, 7},  {ConfInputsAnd, 8},      {ConfInput4Inverted, 9},
        {ConfInput3Inverted, 10}, {ConfDisarmStopsFog, 11},
    };
    return layout;
}

const WordLayout& PellomarixXLLayout()
{
    static const WordLayout layout{
        {ConfInput4Enabled, 1},   {ConfInput3Enabled, 2},   {ConfOutput1Enabled, 3},
        {ConfOutput2Enabled, 4},  {ConfOutput3Enabled, 5},  {ConfInputsAnd, 8},
        {ConfInput4Inverted, 9},  {ConfInput3Inverted, 10}, {ConfDisarmStopsFog, 11},
        {ConfSabotage2Enabled, 12, false},                  {ConfOutput3Inverted, 13},
        {ConfLevelWhenArmed, 14},
    };
    return layout;
}

const WordLayout& StornavelquinLayout()
{
    static const WordLayout layout{
        {ConfInput1Enabled, 0},   {ConfInput2Enabled, 1},   {ConfInput3Enabled, 2},
        {ConfInput4Enabled, 3},   {ConfInput5Enabled, 4},   {ConfInput6Enabled, 5},
        {ConfInput1Inverted, 6},  {ConfInput2Inverted, 7},  {ConfInput3Inverted, 8},
        {ConfInput4Inverted, 9},  {ConfInput5Inverted, 10}, {ConfInput6Inverted, 11},
        {ConfInputsAnd, 12},      {ConfOutput1Enabled, 13}, {ConfOutput2Enabled, 14},
        {ConfOutput3Enabled, 15}, {ConfOutput4Enabled, 16}, {ConfDisarmStopsFog, 17},
        {ConfSabotage2Enabled, 18},
    };
    return layout;
}

const WordLayout* LayoutFor(DeviceType model)
{
    switch (model)
    {
    case DeviceTypes::DevicePellomarix:
        return &PellomarixLayout();
    case DeviceTypes::DevicePellomarixXL:
        return &PellomarixXLLayout();
    case DeviceTypes::DeviceStornavelquin:
        return &StornavelquinLayout();
    default:
        return nullptr;
    }
}
} // namespace

ConfFlags FlagsOfWord(DeviceType model, long long word)
{
    ConfFlags flags{};
    if (const WordLayout* layout = LayoutFor(model))
        for (const SettingBit& entry : *layout)
            flags[entry.setting] = (word >> entry.bit) & 1;
    return flags;
}

long long BitsOutsideLayout(DeviceType model, long long word)
{
    long long layoutBits = 0;
    if (const WordLayout* layout = LayoutFor(model))
        for (const SettingBit& entry : *layout)
            layoutBits |= 1LL << entry.bit;
    return word & ~layoutBits;
}

long EncodeConfigWord(DeviceType model, const ConfFlags& flags)
{
    const WordLayout* layout = LayoutFor(model);
    if (!layout)
        return 0;

    long word = 0;
    for (const SettingBit& entry : *layout)
    {
        if (flags[entry.setting])
            word |= 1L << entry.bit;
    }
    return word;
}

ConfReadBack DecodeConfigWord(DeviceType model, long long word)
{
    // A model the window does not know is shown like the basic vehicle model.
    const WordLayout* layout = LayoutFor(model);
    if (!layout)
        layout = &PellomarixLayout();

    ConfReadBack result;
    for (const SettingBit& entry : *layout)
    {
        if (entry.readBack)
            result.values[entry.setting] = ((word >> entry.bit) & 1) != 0;
    }

    if (model == DeviceTypes::DevicePellomarixXL)
    {
        // The XL has no radio receiver; clear whatever an earlier device left.
        result.values[ConfRadioInstalled] = false;
        result.values[ConfRadioStopsFog] = false;
        result.radioStopsFogEnabled = false;
    }
    else if (model != DeviceTypes::DeviceStornavelquin)
    {
        // "Radio can stop fog" only makes sense with a radio installed.
        result.radioStopsFogEnabled = *result.values[ConfRadioInstalled];
    }
    return result;
}
