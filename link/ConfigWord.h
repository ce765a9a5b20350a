#pragma once

#include "link/bridge/DeviceType.h"

#include <array>
#include <optional>

// The device settings carried by the configuration word, in the order of the
// configuration request's arguments.
enum ConfSetting
{
    ConfInput1Enabled,
    ConfInput2Enabled,
    ConfInput3Enabled,
    ConfInput4Enabled,
    ConfInput5Enabled,
    ConfInput6Enabled,
    ConfInput1Inverted,
    ConfInput2Inverted,
    ConfInput3Inverted,
    ConfInput4Inverted,
    ConfInput5Inverted,
    ConfInput6Inverted,
    ConfInputsAnd,
    ConfDisarmStopsFog,
    ConfOutput1Enabled,
    ConfOutput2Enabled,
    ConfOutput3Enabled,
    ConfOutput4Enabled,
    ConfOutput3Inverted,
    ConfRadioInstalled,
    ConfRadioStopsFog,
    ConfRtcInstalled,
    ConfLevelWhenArmed,
    ConfSabotage2Enabled,
    ConfSettingCount
};

using ConfFlags = std::array<bool, ConfSettingCount>;

// The word the configuration request sends: each setting the model's word
// carries sets its bit when true. A model without a word layout (DeviceNone or
// an unknown value) sends 0.
long EncodeConfigWord(DeviceType model, const ConfFlags& flags);

// What a reported configuration word sets: a value for each setting the
// model's read-back names, nothing for the others.
struct ConfReadBack
{
    std::array<std::optional<bool>, ConfSettingCount> values;
    // Whether "radio can stop fog" may be edited. Pellomarix (and any model
    // read back like it): follows the radio-installed bit; PellomarixXL: always
    // false; Stornavelquin: left alone.
    std::optional<bool> radioStopsFogEnabled;
};

// Every setting the model's word carries, whether its read-back shows it or
// not; the inverse of EncodeConfigWord. All false for a model without a layout.
ConfFlags FlagsOfWord(DeviceType model, long long word);

// The bits of the word that the model's layout does not have, as a word: 0
// when the model can be sent the word as it is. The configuration request
// drops the others, so a device never reports them back. Every bit is
// outside for a model without a layout; a negative word has bits outside too.
long long BitsOutsideLayout(DeviceType model, long long word);

// DeviceNone and unknown models are read back with the Pellomarix layout.
ConfReadBack DecodeConfigWord(DeviceType model, long long word);
