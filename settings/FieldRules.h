#pragma once

#include <optional>
#include <wx/string.h>

// The editors whose fields the technician types into and confirms with save.
enum class BufferedEditor
{
    Delay,     // armed -> trigger, trigger -> fog
    Sequence,  // the nine fog and pause times
    Threshold, // the fluid-level threshold
};

// The number a field holds when its whole text is a decimal integer within the
// editor's range (0..65534 for the times, 0..255 for the threshold); nothing
// otherwise, and the editor then keeps the value it remembered. Only such
// values ever reach the device.
std::optional<long> ValidFieldValue(BufferedEditor editor, const wxString& text);

// Why a field's text was not taken, for the technician beside the field: the
// text, the range allowed and the value the device keeps instead. Empty when
// the text is valid.
wxString NotTakenReason(BufferedEditor editor, const wxString& text, long long kept);
