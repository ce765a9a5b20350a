#include "journal/JournalFilter.h"

#include <map>
#include <wx/intl.h>
#include <wx/translation.h>

namespace
{
// The toolkit lowers letters with the C library, whose "C" locale knows only
// ASCII; the German descriptions need their umlauts lowered too. The Latin-1
// capitals lie 0x20 below their small letters (the multiplication sign sits
// among them).
wxString Folded(const wxString& text)
{
    wxString folded;
    folded.reserve(text.length());
    for (wxUniChar c : text)
    {
        const wxUint32 code = c.GetValue();
        if (code >= 'A' && code <= 'Z')
            folded += wxUniChar(code + 0x20);
        else if (code >= 0xC0 && code <= 0xDE && code != 0xD7)
            folded += wxUniChar(code + 0x20);
        else if (code < 0x80)
            folded += c;
        else
            folded += wxUniChar(static_cast<wxUint32>(wxTolower(c)));
    }
    return folded;
}
} // namespace

JournalSelection SelectJournalEntries(const ArrayOfJournalData& entries, const JournalFilter& filter)
{
    JournalSelection selection;
    selection.entries = entries.size();
    selection.shown.reserve(entries.size());
    const wxString search = Folded(wxString(filter.search).Trim(true).Trim(false));
    // A journal holds a few dozen descriptions thousands of times over: each
    // is folded and searched once.
    std::map<wxString, bool> found;
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const JournalData& entry = *entries[i];
        const int type = entry.GetTypeValue();
        selection.errors += type == JournalError;
        selection.warnings += type == JournalWarning;
        if (type < JournalInfo || type > JournalError || !filter.showType[type])
            continue;
        if (!search.empty())
        {
            const wxString& description = entry.GetDescription();
            auto known = found.find(description);
            if (known == found.end())
                known = found.emplace(description, Folded(description).Contains(search)).first;
            if (!known->second)
                continue;
        }
        selection.shown.push_back(static_cast<unsigned>(i));
    }
    return selection;
}

wxString GroupedNumber(size_t number, const wxString& separator)
{
    wxString digits = wxString::Format("%zu", number);
    for (size_t at = digits.length(); at > 3; at -= 3)
        digits.insert(at - 3, separator);
    return digits;
}

wxString NumberInLanguage(size_t number)
{
    // The program keeps the C library's number formats (the device's numbers
    // are read with them), so the grouping comes with the language instead.
    return GroupedNumber(number, wxGETTEXT_IN_CONTEXT("thousands separator", ","));
}

wxString JournalCountsText(const JournalSelection& selection)
{
    auto number = [](size_t n) { return NumberInLanguage(n); };
    const wxString entries = wxString::Format(
        wxPLURAL("%s entry", "%s entries", selection.entries), number(selection.entries));
    const wxString errors = wxString::Format(
        wxPLURAL("%s error", "%s errors", selection.errors), number(selection.errors));
    const wxString warnings = wxString::Format(
        wxPLURAL("%s warning", "%s warnings", selection.warnings), number(selection.warnings));
    return wxString::Format(_("%s: %s, %s; %s shown"), entries, errors, warnings,
                            number(selection.shown.size()));
}
