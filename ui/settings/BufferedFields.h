#pragma once

#include "device/DeviceSettings.h"
#include "link/RequestKind.h"
#include "settings/FieldRules.h"

#include <functional>
#include <vector>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// One buffered editor of the Settings page (the delays, the sequence, the
// fluid threshold): fields the technician types into, confirmed with save
// (or Enter) and thrown away with cancel, each field showing the value the
// device keeps for its setting. Typing makes the editor edited: the device's
// reports no longer overwrite its fields until its save chain is written or
// cancel is pressed (the threshold's save, one request, has no chain to end).
// Only remembered values go out: a field that holds no valid number sends the
// value last read from the device or saved, and is marked, with the reason in
// the editor's note line, until a valid number is typed or read back.
//
// Its controls and values are plain members, so that the page's names for
// them refer to them here; the page builds the controls.
struct BufferedFields
{
    // The fields edit `fieldCount` settings in a row from `first`; the device
    // may report more values (`valueCount`) than there are fields, which are
    // kept but never shown or sent. The caption names typing not yet sent.
    BufferedFields(BufferedEditor kind, SettingId first, int fieldCount, int valueCount,
                   const char* untranslatedCaption);

    // The save that writes the editor's settings.
    RequestKind SaveKind() const;
    // The editor's caption, in the window's language.
    wxString Caption() const;
    bool Edits(SettingId setting) const;

    // The technician typed into one of the fields.
    void Typed(wxTextCtrl* field);
    // Save (or Enter) pressed: the buttons wait for typing or the device's
    // word, and fields whose text will not be taken are marked.
    void Save();
    // Cancel pressed: the first field takes the focus, and the editing ends.
    void Cancel();
    // The editor neither types nor writes any more, and its fields show what
    // it remembers.
    void EndEditing();
    // The device has not confirmed the save: the buttons come back, but only
    // while the save is the editor's latest word (after a cancel the fields
    // show what the device last reported).
    void OfferSaveAgain();
    // The save's chain is written; typing since the save is not, and the
    // device's reports must not overwrite it.
    void ChainEnded();
    bool HoldsTypingNotSaved() const;

    // A value the device reported for the field at `index`: shown unless
    // the technician is editing.
    void ShowReported(int index, long long value);
    // What goes out for the setting, read as its request goes out: the
    // field's valid text (then remembered), else its remembered value.
    long long Value(SettingId setting);

    const BufferedEditor kind;
    const SettingId first;
    const char* const caption;

    bool edited = false;
    bool typedSinceSave = false;
    std::vector<long long> kept;         // sized once: the page's names refer into it
    std::vector<wxTextCtrl*> fields;     // likewise; fields[i] shows kept[i]
    wxButton* saveButton = nullptr;
    wxButton* cancelButton = nullptr;
    wxStaticText* note = nullptr;
    // The note line appeared, vanished or changed its text: the page lays out anew.
    std::function<void()> noteResized;

private:
    long long Remember(int index);
    void Unmark(wxTextCtrl* field);
    void ShowNote();
};
