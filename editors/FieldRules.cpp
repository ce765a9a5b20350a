#include "editors/FieldRules.h"

#include <wx/intl.h>

namespace
{
struct Range
{
    long lowest;
    long highest;
};

Range RangeOf(BufferedEditor editor)
{
    switch (editor)
    {
    case BufferedEditor::Delay:
    case BufferedEditor::Sequence: return {0, 65534};
    case BufferedEditor::Threshold: return {0, 255};
    }
    return {0, -1};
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
