// The values of the status and settings lines that the window turns into
// numbers and texts: faults, identification, fluid level, mode, delays,
// sequence times, threshold, battery voltage and schedule kind.
//
// Input: a model byte, then the line's value as the device's text.
#include "device/ModeView.h"
#include "device/StatusDecoding.h"
#include "settings/BatterySchedule.h"
#include "settings/FieldRules.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cinttypes>
#include <wx/intl.h>

namespace
{
const DeviceType kModels[] = {DeviceTypes::DeviceNone, DeviceTypes::DevicePellomarix,
                              DeviceTypes::DevicePellomarixXL, DeviceTypes::DeviceStornavelquin};

// A decoded number, written out again, decodes to itself.
void CheckNumbers(const wxString& value)
{
    if (const std::optional<long long> decimal = ParseDecimal(value))
        FUZZ_CHECK(ParseDecimal(wxString::Format("%" PRId64, static_cast<std::int64_t>(*decimal))) == decimal);
    if (const std::optional<long long> hex = ParseHex(value))
    {
        const wxString sign = *hex < 0 ? "-" : "";
        const unsigned long long magnitude =
            *hex < 0 ? 0ULL - static_cast<unsigned long long>(*hex) : static_cast<unsigned long long>(*hex);
        FUZZ_CHECK(ParseHex(sign + wxString::Format("%" PRIx64, static_cast<std::uint64_t>(magnitude))) == hex);
    }
}

// The technician's fields and the device's values obey one rule: a value
// the decoder reads within the field's range is accepted, no other.
void CheckFieldRules(const wxString& value)
{
    const std::optional<long long> decimal = ParseDecimal(value);
    const struct
    {
        BufferedEditor editor;
        long long highest;
    } fields[] = {{BufferedEditor::Delay, 65534}, {BufferedEditor::Sequence, 65534},
                  {BufferedEditor::Threshold, 255}};
    for (const auto& field : fields)
    {
        const std::optional<long> accepted = ValidFieldValue(field.editor, value);
        const bool inRange = decimal && *decimal >= 0 && *decimal <= field.highest;
        FUZZ_CHECK(accepted.has_value() == inRange);
        if (accepted)
            FUZZ_CHECK(*accepted == *decimal);
    }
}

// "%d.%03d V" read back: the sign, whole volts and thousandths.
std::optional<long long> MillivoltsOf(const wxString& text)
{
    wxString rest = text;
    const bool negative = rest.StartsWith("-", &rest);
    long long whole = 0, thousandths = 0;
    wxString fraction;
    if (!rest.BeforeFirst('.').ToLongLong(&whole) || !rest.AfterFirst('.').EndsWith(" V", &fraction) ||
        fraction.length() != 3 || !fraction.ToLongLong(&thousandths))
        return std::nullopt;
    const long long magnitude = whole * 1000 + thousandths;
    return negative ? -magnitude : magnitude;
}

void CheckVoltage(const wxString& value)
{
    const std::optional<long long> millivolts = ParseDecimal(value);
    // Whole volts are shown as an int; the device's values are far below that.
    if (!millivolts || *millivolts <= -2147483647000LL || *millivolts >= 2147483647000LL)
        return;
    FUZZ_CHECK(MillivoltsOf(MillivoltsText(*millivolts)) == millivolts);
}

void CheckFaults(DeviceType model, const wxString& value)
{
    const std::optional<long long> bits = ParseHex(value);
    if (!bits)
        return;
    const wxString text = FaultText(model, *bits);
    FUZZ_CHECK((*bits == 0) == text.StartsWith(_("no actual error detected")));
    // Only the six lowest bits name faults; higher ones add nothing.
    if ((*bits & 0x3f) != 0)
        FUZZ_CHECK(text == FaultText(model, *bits & 0x3f));
}

void CheckModeAndSchedule(const wxString& value)
{
    if (const std::optional<long long> mode = ParseDecimal(value))
    {
        const bool known = *mode >= 0 && *mode <= 3;
        const std::vector<ModeInputView> views = ModeInputViews(known ? static_cast<int>(*mode) : -1);
        FUZZ_CHECK(views.size() == (known ? 6u : 0u));
        for (const ModeInputView& view : views)
            FUZZ_CHECK(!view.name.empty() && view.colourGroup >= -1 && view.colourGroup <= 2);
    }
    if (const std::optional<long long> kind = ParseHex(value))
    {
        const std::optional<ScheduleLook> look = LookOfSchedule(*kind);
        FUZZ_CHECK(look.has_value() == (*kind >= 0 && *kind <= 4));
        if (look)
            FUZZ_CHECK(look->note >= 0 && look->note <= 2);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    StartToolkitOnce();
    FuzzInput input(data, size);
    const DeviceType model = kModels[input.Byte() % std::size(kModels)];
    const wxString value = ReceivedText(input.Rest());

    CheckNumbers(value);
    CheckFieldRules(value);
    CheckVoltage(value);
    CheckFaults(model, value);
    CheckModeAndSchedule(value);
    const FirmwareGeneration generation = ClassifyFirmware(model, value);
    if (value.Find("v.") == wxNOT_FOUND)
        FUZZ_CHECK(generation == FirmwareGeneration::Unknown);
    return 0;
}
