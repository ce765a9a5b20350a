#include "journal/JournalMomentFormat.h"

#include <wx/uilocale.h>

JournalMomentFormat MomentFormatFor(wxLanguage language)
{
    if (language != wxLANGUAGE_GERMAN)
        return {};
    // On Linux only when the German locale is installed; Windows has them all.
    const wxUILocale german = wxUILocale::FromTag("de-DE");
    if (german.IsSupported())
    {
        JournalMomentFormat format{german.GetInfo(wxLOCALE_SHORT_DATE_FMT),
                                   german.GetInfo(wxLOCALE_TIME_FMT)};
        if (!format.date.empty() && !format.time.empty())
            return format;
    }
    return {"%d.%m.%Y", "%H:%M:%S"};
}
