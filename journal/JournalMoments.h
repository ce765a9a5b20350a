#pragma once

#include "journal/JournalMomentFormat.h"

#include <ctime>
#include <wx/datetime.h>
#include <wx/string.h>

// An entry's local calendar fields turned into its moment and the texts the
// list shows. A journal holds thousands of entries, most of them a few per
// hour, and the C library's mktime and strftime consult the time zone on
// every call: the start of each hour and its date text are worked out once,
// the minutes and seconds added to them. The results are those of mktime and
// strftime on each entry's own fields, across a change to or from summer time
// as well (the clocks change on the hour).
class JournalMoments
{
public:
    explicit JournalMoments(const JournalMomentFormat& format = {});

    struct Moment
    {
        wxDateTime when;
        wxString date;
        wxString time;
    };
    // Fields as the calendar has them: month 1-12, a day that exists.
    Moment At(int year, int month, int day, int hour, int minute, int second);

private:
    JournalMomentFormat m_format;
    // The hour of the last moment asked for: its fields as given, mktime's
    // reading of its start, and the date written from that reading.
    long m_hourKey = -1;
    std::tm m_hourStart{};
    std::time_t m_hourStartTime = 0;
    wxString m_date;
};
