#include "settings/FieldRules.h"

#include "device/DeviceSettings.h"

#include <wx/intl.h>

namespace
{
struct Range
{
    long lowest;
    long highest;
};

// The editors accept what a settings file may give for their settings.
Range RangeOf(BufferedEditor editor)
{
    const SettingId first = editor == BufferedEditor::Delay      ? SettingDelayArmedTrigger
                            : editor == BufferedEditor::Sequence ? SettingSequence1
                                                                 : SettingFluidThreshold;
    const SettingInfo& info = InfoOf(first);
    return {static_cast<long>(info.lowest), static_cast<long>(info.highest)};
}
} // namespace

std::optional<long> ValidFieldValue(BufferedEditor editor, const wxString& text)
{
    long value = 0;
    if (!text.ToLong(&value, 10))
        return std::nullopt;
    const Range range = RangeOf(editor);
    if (value < range.lowest || value > range.highest)
        return std::nullopt;
    return value;
}

wxString NotTakenReason(BufferedEditor editor, const wxString& text, long long kept)
{
    if (ValidFieldValue(editor, text))
        return wxEmptyString;
    const Range range = RangeOf(editor);
    return wxString::Format(_("\"%s\" was not taken: only whole numbers from %ld to %ld.\n"
                              "The device keeps %lld."),
                            text, range.lowest, range.highest, kept);
}
