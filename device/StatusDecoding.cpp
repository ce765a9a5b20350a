#include "device/StatusDecoding.h"

#include <wx/intl.h>
#include <wx/tokenzr.h>
#include <wx/wxcrt.h>

#include <array>

std::optional<long long> ParseDecimal(const wxString& text)
{
    long long value = 0;
    if (!text.ToLongLong(&value, 10))
        return std::nullopt;
    return value;
}

std::optional<long long> ParseHex(const wxString& text)
{
    long long value = 0;
    if (!text.ToLongLong(&value, 16))
        return std::nullopt;
    return value;
}

// ---------------------------------------------------------------------------
// Faults

namespace
{
// Text of fault bit n at index n; a model reports no more than six bits.
using FaultBitTexts = std::array<const char*, 6>;

const FaultBitTexts& FaultTextsFor(DeviceType model)
{
    static const FaultBitTexts stornavelquin{
        wxTRANSLATE("low battery voltage detected; "), wxTRANSLATE("mains failure; "),
        wxTRANSLATE("low fluid level detected; "),     wxTRANSLATE("sabotage detected; "),
        wxTRANSLATE("HEM fault detected; "),           wxTRANSLATE("bad battery detected; "),
    };
    // The XL reports its heating element on two bits; both name the same fault.
    static const FaultBitTexts pellomarixXL{
        wxTRANSLATE("sabotage detected; "),        wxTRANSLATE("low battery voltage detected; "),
        wxTRANSLATE("low fluid level detected; "), wxTRANSLATE("HEM fault detected; "),
        wxTRANSLATE("HEM fault detected; "),       nullptr,
    };
    static const FaultBitTexts pellomarix{
        wxTRANSLATE("low fluid level detected; "), wxTRANSLATE("HEM fault detected; "),
        wxTRANSLATE("low battery voltage detected; "), nullptr, nullptr, nullptr,
    };

    switch (model)
    {
    case DeviceTypes::DeviceStornavelquin:
        return stornavelquin;
    case DeviceTypes::DevicePellomarixXL:
        return pellomarixXL;
    default:
        return pellomarix;
    }
}
} // namespace

wxString FaultText(DeviceType model, long long bits)
{
    wxString text;
    if (bits == 0)
        text = _("no actual error detected");

    const FaultBitTexts& texts = FaultTextsFor(model);
    for (std::size_t bit = 0; bit < texts.size(); ++bit)
    {
        if (texts[bit] && ((bits >> bit) & 1))
            text += wxGetTranslation(texts[bit]);
    }
    return text;
}

// ---------------------------------------------------------------------------
// Firmware version

FirmwareGeneration ClassifyFirmware(DeviceType model, const wxString& identification)
{
    if (model != DeviceTypes::DevicePellomarix && model != DeviceTypes::DevicePellomarixXL)
        return FirmwareGeneration::Unknown;

    // Runs of spaces give no empty tokens; past the last token the tokenizer
    // gives empty ones, which is what a missing version reads as.
    wxStringTokenizer tokens(identification, " ", wxTOKEN_STRTOK);
    auto nextToken = [&tokens] { return tokens.GetNextToken().Trim(true).Trim(false); };

    while (tokens.HasMoreTokens())
    {
        if (nextToken() != "v.")
            continue;

        const wxString version = nextToken();
        if (version == "1.0")
            return FirmwareGeneration::Early;
        // On the XL a second version number "1.1" also marks the early firmware.
        if (model == DeviceTypes::DevicePellomarixXL && nextToken() == "1.1")
            return FirmwareGeneration::Early;
        return FirmwareGeneration::Current;
    }
    return FirmwareGeneration::Unknown;
}

wxString FirmwareVersionIn(const wxString& identification)
{
    wxStringTokenizer tokens(identification, " ", wxTOKEN_STRTOK);
    while (tokens.HasMoreTokens())
        if (tokens.GetNextToken() == "v.")
            return tokens.GetNextToken();
    return wxEmptyString;
}

// ---------------------------------------------------------------------------
// Battery

namespace
{
// Hexadecimal digits only: the toolkit's conversion would also take a sign,
// blanks or "0x", and a field read that way could come out negative.
std::optional<long long> HexField(const wxString& record, std::size_t first, std::size_t length)
{
    if (record.length() < first + length)
        return std::nullopt;
    const wxString field = record.Mid(first, length);
    for (const wxUniChar c : field)
        if (!wxIsxdigit(c))
            return std::nullopt;
    return ParseHex(field);
}

// A thousandths value split for the "%d.%03d" formats, which have no place
// for the sign of a value between -1 and 0: callers split the magnitude.
struct Thousandths
{
    int whole;
    int remainder;
};

Thousandths SplitThousandths(unsigned long long magnitude)
{
    return {static_cast<int>(magnitude / 1000), static_cast<int>(magnitude % 1000)};
}

unsigned long long Magnitude(long long value)
{
    return value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
}
} // namespace

BatteryRecord ParseBatteryRecord(const wxString& value)
{
    BatteryRecord record;
    record.voltage = HexField(value, 0, 8);
    record.current = HexField(value, 8, 8);
    record.result = HexField(value, 16, 1);
    record.interval = HexField(value, 17, 1);
    record.hour = HexField(value, 18, 2);
    record.weekday = HexField(value, 20, 2);
    record.day = HexField(value, 22, 2);
    return record;
}

wxString BatteryStatusText(const BatteryRecord& record)
{
    if (!record.voltage || !record.current || !record.result)
        return wxString();

    // The record's fields are unsigned hexadecimal, never negative.
    const Thousandths volts = SplitThousandths(Magnitude(*record.voltage));
    const Thousandths amperes = SplitThousandths(Magnitude(*record.current));
    const wxString text = wxString::Format(_("%d.%03d V, %d.%03d A, status: "), volts.whole,
                                           volts.remainder, amperes.whole, amperes.remainder);
    switch (*record.result)
    {
    case 1:
        return text + _("okay");
    case 2:
        return text + _("not okay");
    default:
        return text + _("unknown");
    }
}

wxString MillivoltsText(long long millivolts)
{
    // A decimal value may carry a sign; it goes in front of the whole text,
    // so that -0.500 V does not show as 0.500 V.
    const Thousandths volts = SplitThousandths(Magnitude(millivolts));
    const wxString text = wxString::Format(_("%d.%03d V"), volts.whole, volts.remainder);
    return millivolts < 0 ? "-" + text : text;
}

// ---------------------------------------------------------------------------
// Clock

std::optional<wxDateTime> ParseDeviceClock(const wxString& value)
{
    if (value.length() < 12)
        return std::nullopt;

    int fields[6];
    for (int i = 0; i < 6; ++i)
    {
        const wxUniChar high = value[2 * i];
        const wxUniChar low = value[2 * i + 1];
        if (high < '0' || high > '9' || low < '0' || low > '9')
            return std::nullopt;
        fields[i] = (high - '0') * 10 + (low - '0');
    }
    const int day = fields[0], month = fields[1], year = 2000 + fields[2];
    const int hour = fields[3], minute = fields[4], second = fields[5];

    if (month < 1 || month > 12)
        return std::nullopt;
    const auto wxMonth = static_cast<wxDateTime::Month>(month - 1);
    if (day < 1 || day > wxDateTime::GetNumberOfDays(wxMonth, year))
        return std::nullopt;
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;

    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), wxMonth, year,
                      static_cast<wxDateTime::wxDateTime_t>(hour),
                      static_cast<wxDateTime::wxDateTime_t>(minute),
                      static_cast<wxDateTime::wxDateTime_t>(second));
}
