#pragma once

#include <cstdlib>
#include <ctime>
#include <wx/datetime.h>
#include <wx/utils.h>

// The journal's time stamps are local time, packed by the device and unpacked
// by the window. In a zone without daylight saving every packed moment exists
// once, so a decoded entry can be compared with the moment it was packed from.
inline void UseJournalTimeZone()
{
    static const bool set = [] {
        wxSetEnv("TZ", "UTC");
        tzset();
        return true;
    }();
    (void)set;
}

// Seconds since 1970 of a decoded moment; GetTicks() gives -1 past 2038,
// while the journal's time stamps reach 2063.
inline std::time_t SecondsOf(const wxDateTime& moment)
{
    return static_cast<std::time_t>(moment.GetValue().GetValue() / 1000);
}
