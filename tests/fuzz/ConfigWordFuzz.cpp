// The configuration word both ways: what a reported word sets, and the word a
// request sends for a set of settings.
//
// Input: a model byte, eight bytes of settings (one bit each), then the
// reported value as the device's text; when that text is no number, the same
// eight bytes stand for the word.
#include "device/StatusDecoding.h"
#include "link/ConfigWord.h"
#include "link/RequestText.h"
#include "tests/fuzz/FuzzSupport.h"

namespace
{
// The models the window knows, none, and one it does not.
const DeviceType kModels[] = {DeviceTypes::DeviceNone, DeviceTypes::DevicePellomarix,
                              DeviceTypes::DevicePellomarixXL, static_cast<DeviceType>(2),
                              DeviceTypes::DeviceStornavelquin};

bool IsPowerOfTwo(long word)
{
    return word > 0 && (word & (word - 1)) == 0;
}

ConfFlags OnlySetting(int setting)
{
    ConfFlags flags{};
    flags[static_cast<std::size_t>(setting)] = true;
    return flags;
}

// The flags a read-back sets, unreported settings false.
ConfFlags FlagsOf(const ConfReadBack& readBack)
{
    ConfFlags flags{};
    for (int s = 0; s < ConfSettingCount; ++s)
        flags[static_cast<std::size_t>(s)] = readBack.values[static_cast<std::size_t>(s)].value_or(false);
    return flags;
}

bool SameValues(const ConfReadBack& a, const ConfReadBack& b)
{
    return a.values == b.values && a.radioStopsFogEnabled == b.radioStopsFogEnabled;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    StartToolkitOnce();
    FuzzInput input(data, size);
    const DeviceType model = kModels[input.Byte() % std::size(kModels)];
    const std::string settingBytes = input.Bytes(8);
    unsigned long long bits = 0;
    for (char byte : settingBytes)
        bits = bits << 8 | static_cast<std::uint8_t>(byte);
    const std::optional<long long> reported = ParseDecimal(ReceivedText(input.Rest()));
    const long long word = reported ? *reported : static_cast<long long>(bits);

    // Each setting the model's word carries has a bit of its own.
    long allBits = 0;
    for (int s = 0; s < ConfSettingCount; ++s)
    {
        const long bit = EncodeConfigWord(model, OnlySetting(s));
        FUZZ_CHECK(bit == 0 || IsPowerOfTwo(bit));
        FUZZ_CHECK((allBits & bit) == 0);
        allBits |= bit;
    }

    // Reading back: decoding the word the read-back encodes to changes nothing,
    // and no bit appears that the device did not report.
    const ConfReadBack readBack = DecodeConfigWord(model, word);
    const long reEncoded = EncodeConfigWord(model, FlagsOf(readBack));
    FUZZ_CHECK((reEncoded & ~word) == 0);
    if (model == DeviceTypes::DevicePellomarix || model == DeviceTypes::DevicePellomarixXL ||
        model == DeviceTypes::DeviceStornavelquin)
        FUZZ_CHECK(SameValues(DecodeConfigWord(model, reEncoded), readBack));
    if (model == DeviceTypes::DevicePellomarix)
        FUZZ_CHECK(readBack.radioStopsFogEnabled == readBack.values[ConfRadioInstalled]);

    // Sending: every setting the device reports back arrives as it was sent.
    ConfFlags flags{};
    for (int s = 0; s < ConfSettingCount; ++s)
        flags[static_cast<std::size_t>(s)] = (bits >> s) & 1;
    const long sent = EncodeConfigWord(model, flags);
    FUZZ_CHECK((sent & ~allBits) == 0);
    const ConfReadBack arrived = DecodeConfigWord(model, sent);
    for (int s = 0; s < ConfSettingCount; ++s)
    {
        const std::optional<bool> value = arrived.values[static_cast<std::size_t>(s)];
        if (value && EncodeConfigWord(model, OnlySetting(s)) != 0)
            FUZZ_CHECK(*value == flags[static_cast<std::size_t>(s)]);
    }
    // The request carries the same number.
    const wxString request = RequestText::Configuration(model, flags);
    FUZZ_CHECK(request.StartsWith("SC"));
    FUZZ_CHECK(ParseDecimal(request.Mid(2)) == std::optional<long long>(sent));
    return 0;
}
