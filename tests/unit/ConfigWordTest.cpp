#include "link/ConfigWord.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace
{
ConfFlags Only(std::initializer_list<ConfSetting> settings)
{
    ConfFlags flags{};
    for (ConfSetting setting : settings)
        flags[setting] = true;
    return flags;
}

constexpr int NotSent = -1;

// Bit of each setting in the word each model sends, in ConfSetting order.
struct ModelBits
{
    DeviceType model;
    int bits[ConfSettingCount];
};

const ModelBits SentBits[] = {
    {DeviceTypes::DevicePellomarix,
     {NotSent, NotSent, 2, 1, NotSent, NotSent,           // inputs enabled
      NotSent, NotSent, 10, 9, NotSent, NotSent,          // inputs inverted
      8, 11, 3, 4, 5, NotSent,                            // AND, disarm, outputs 1-4
      NotSent, 6, 7, NotSent, NotSent, NotSent}},         // out3 inv, radio x2, RTC, level, sabotage 2
    {DeviceTypes::DevicePellomarixXL,
     {NotSent, NotSent, 2, 1, NotSent, NotSent,
      NotSent, NotSent, 10, 9, NotSent, NotSent,
      8, 11, 3, 4, 5, NotSent,
      13, NotSent, NotSent, NotSent, 14, 12}},
    {DeviceTypes::DeviceStornavelquin,
     {0, 1, 2, 3, 4, 5,
      6, 7, 8, 9, 10, 11,
      12, 17, 13, 14, 15, 16,
      NotSent, NotSent, NotSent, NotSent, NotSent, 18}},
};
} // namespace

TEST(ConfigWord, EncodesKnownExamples)
{
    const ConfFlags flags = Only({ConfInput3Enabled, ConfInput4Inverted, ConfOutput1Enabled});
    EXPECT_EQ(524, EncodeConfigWord(DeviceTypes::DevicePellomarix, flags));
    EXPECT_EQ(524, EncodeConfigWord(DeviceTypes::DevicePellomarixXL, flags));
    EXPECT_EQ(8708, EncodeConfigWord(DeviceTypes::DeviceStornavelquin, flags));
}

TEST(ConfigWord, EachSettingSendsItsOwnBitOnly)
{
    for (const ModelBits& row : SentBits)
    {
        for (int setting = 0; setting < ConfSettingCount; ++setting)
        {
            SCOPED_TRACE(testing::Message() << "model " << row.model << ", setting " << setting);
            const long word = EncodeConfigWord(row.model, Only({ConfSetting(setting)}));
            EXPECT_EQ(row.bits[setting] == NotSent ? 0L : 1L << row.bits[setting], word);
        }
    }
}

TEST(ConfigWord, AllSettingsOnSetOnlyTheModelsBits)
{
    ConfFlags all;
    all.fill(true);
    EXPECT_EQ(0xFFEL, EncodeConfigWord(DeviceTypes::DevicePellomarix, all));          // bits 1-11
    EXPECT_EQ(0x7F3EL, EncodeConfigWord(DeviceTypes::DevicePellomarixXL, all));       // 1-5, 8-14
    EXPECT_EQ(0x7FFFFL, EncodeConfigWord(DeviceTypes::DeviceStornavelquin, all));     // 0-18
    EXPECT_EQ(0L, EncodeConfigWord(DeviceTypes::DeviceNone, all));
    EXPECT_EQ(0L, EncodeConfigWord(DeviceType(2), all));
}

// Every setting a model reads back comes from the bit it is sent in: set alone
// it reads true and nothing else does; cleared among all others it reads false.
TEST(ConfigWord, ReadBackAgreesWithSentWord)
{
    for (const ModelBits& row : SentBits)
    {
        for (int setting = 0; setting < ConfSettingCount; ++setting)
        {
            const ConfSetting s = ConfSetting(setting);
            const bool sentOnly = row.model == DeviceTypes::DevicePellomarixXL && s == ConfSabotage2Enabled;
            if (row.bits[setting] == NotSent || sentOnly)
                continue;
            SCOPED_TRACE(testing::Message() << "model " << row.model << ", setting " << setting);

            const ConfReadBack alone = DecodeConfigWord(row.model, EncodeConfigWord(row.model, Only({s})));
            EXPECT_EQ(std::optional<bool>(true), alone.values[s]);
            for (int other = 0; other < ConfSettingCount; ++other)
            {
                if (other != setting && alone.values[other])
                {
                    EXPECT_FALSE(*alone.values[other]) << "other setting " << other;
                }
            }

            ConfFlags allBut;
            allBut.fill(true);
            allBut[s] = false;
            const ConfReadBack cleared = DecodeConfigWord(row.model, EncodeConfigWord(row.model, allBut));
            EXPECT_EQ(std::optional<bool>(false), cleared.values[s]);
        }
    }
}

TEST(ConfigWord, ReadBackNamesOnlyTheModelsSettings)
{
    struct Case
    {
        DeviceType model;
        std::initializer_list<ConfSetting> absent;
    };
    const Case cases[] = {
        {DeviceTypes::DevicePellomarix,
         {ConfInput1Enabled, ConfInput2Enabled, ConfInput5Enabled, ConfInput6Enabled, ConfInput1Inverted,
          ConfInput2Inverted, ConfInput5Inverted, ConfInput6Inverted, ConfOutput4Enabled,
          ConfOutput3Inverted, ConfRtcInstalled, ConfLevelWhenArmed, ConfSabotage2Enabled}},
        {DeviceTypes::DevicePellomarixXL,
         {ConfInput1Enabled, ConfInput2Enabled, ConfInput5Enabled, ConfInput6Enabled, ConfInput1Inverted,
          ConfInput2Inverted, ConfInput5Inverted, ConfInput6Inverted, ConfOutput4Enabled,
          ConfRtcInstalled, ConfSabotage2Enabled}},
        {DeviceTypes::DeviceStornavelquin,
         {ConfOutput3Inverted, ConfRadioInstalled, ConfRadioStopsFog, ConfRtcInstalled,
          ConfLevelWhenArmed}},
    };
    for (const Case& c : cases)
    {
        const ConfReadBack all = DecodeConfigWord(c.model, 0x7FFFFFFF);
        for (ConfSetting s : c.absent)
            EXPECT_FALSE(all.values[s].has_value()) << "model " << c.model << ", setting " << s;
    }
}

TEST(ConfigWord, Bit12IsTheAndToggleOnlyOnTheBuildingModel)
{
    const ConfReadBack building = DecodeConfigWord(DeviceTypes::DeviceStornavelquin, 4096);
    EXPECT_EQ(std::optional<bool>(true), building.values[ConfInputsAnd]);
    EXPECT_EQ(std::optional<bool>(false), building.values[ConfInput1Enabled]);

    const ConfReadBack vehicle = DecodeConfigWord(DeviceTypes::DevicePellomarix, 4096);
    for (int s = 0; s < ConfSettingCount; ++s)
    {
        if (vehicle.values[s])
        {
            EXPECT_FALSE(*vehicle.values[s]) << "setting " << s;
        }
    }
}

TEST(ConfigWord, RadioStopsFogEditableFollowsModel)
{
    // XL: radio settings are cleared and locked whatever the word says.
    const ConfReadBack xl = DecodeConfigWord(DeviceTypes::DevicePellomarixXL, 0xFFFF);
    EXPECT_EQ(std::optional<bool>(false), xl.values[ConfRadioInstalled]);
    EXPECT_EQ(std::optional<bool>(false), xl.values[ConfRadioStopsFog]);
    EXPECT_EQ(std::optional<bool>(false), xl.radioStopsFogEnabled);

    EXPECT_EQ(std::optional<bool>(true), DecodeConfigWord(DeviceTypes::DevicePellomarix, 1 << 6).radioStopsFogEnabled);
    EXPECT_EQ(std::optional<bool>(false), DecodeConfigWord(DeviceTypes::DevicePellomarix, 1 << 7).radioStopsFogEnabled);
    EXPECT_FALSE(DecodeConfigWord(DeviceTypes::DeviceStornavelquin, 1 << 6).radioStopsFogEnabled.has_value());
}

TEST(ConfigWord, UnknownModelsReadBackLikeThePellomarix)
{
    for (long long word : {0LL, 524LL, 0xFFFLL, 1LL << 6})
    {
        const ConfReadBack expected = DecodeConfigWord(DeviceTypes::DevicePellomarix, word);
        for (DeviceType model : {DeviceTypes::DeviceNone, DeviceType(2)})
        {
            const ConfReadBack got = DecodeConfigWord(model, word);
            EXPECT_EQ(expected.values, got.values) << "word " << word;
            EXPECT_EQ(expected.radioStopsFogEnabled, got.radioStopsFogEnabled) << "word " << word;
        }
    }
}

// A word a settings file gives holds only bits its model sends: each bit the
// table above names is inside, every other one (and a word for a model
// without a layout) is named as outside, alone among bits that are inside.
TEST(ConfigWord, BitsOutsideTheLayoutAreThoseNoSettingSends)
{
    for (const ModelBits& row : SentBits)
    {
        long long sent = 0;
        for (int bit : row.bits)
            if (bit != NotSent)
                sent |= 1LL << bit;
        EXPECT_EQ(0, BitsOutsideLayout(row.model, sent)) << "model " << row.model;
        for (int bit = 0; bit < 24; ++bit)
        {
            SCOPED_TRACE(testing::Message() << "model " << row.model << ", bit " << bit);
            const long long expected = (sent >> bit) & 1 ? 0 : 1LL << bit;
            EXPECT_EQ(expected, BitsOutsideLayout(row.model, 1LL << bit));
            EXPECT_EQ(expected, BitsOutsideLayout(row.model, sent | 1LL << bit));
        }
        EXPECT_NE(0, BitsOutsideLayout(row.model, -1)) << "model " << row.model;
    }
    EXPECT_EQ(0, BitsOutsideLayout(DeviceTypes::DeviceNone, 0));
    EXPECT_EQ(6, BitsOutsideLayout(DeviceTypes::DeviceNone, 6));
}
