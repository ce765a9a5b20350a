#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// A settings file as every installation wrote it before each value had its
// meaning on the line above: the same values on the same lines. The reader's
// tests take it as their fixture, so that the lines their errors name are
// those of a file written before, which must go on reading as it did.
inline wxString AsWrittenBefore(const wxString& text)
{
    const wxArrayString lines = wxSplit(text, '\n', '\0');
    wxString before;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const bool meaning = i >= 2 && lines[i].StartsWith("#"); // the format line and one comment lead
        const bool lastEmpty = i + 1 == lines.size() && lines[i].empty();
        if (!meaning && !lastEmpty)
            before << lines[i] << "\n";
    }
    return before;
}
