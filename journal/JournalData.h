#pragma once

#include "journal/JournalMomentFormat.h"
#include "journal/JournalMoments.h"
#include "link/bridge/DeviceType.h"

#include <memory>
#include <vector>
#include <wx/datetime.h>
#include <wx/string.h>

enum JournalEntryType
{
    JournalInfo = 0,
    JournalWarning = 1,
    JournalError = 2
};

// The type names of the CSV export, "Info", "Warning", "Error", indexed by
// JournalEntryType; marked for the catalogue, translated where they are used.
extern const char* const JournalEntryTypeDesc[3];

// One entry of the device's event journal, decoded from the device's token:
// two characters that mean nothing here, eight hexadecimal digits of a packed
// time stamp (year-2000, month, day, hour, minute, second from the top bit
// down) and four hexadecimal digits of the event code.
//
// Every token whose fields are hexadecimal digits gives a valid entry, which
// the journal keeps. A code the tool does not know reads "unknown event (code
// 0x....)", is a warning from 0x8000 up and information below, and marks the
// entry as having an error. A time stamp field out of range is replaced (the month and day by today's, the
// time fields by 0) and marks the entry as having an error, so that every
// entry holds a date that exists.
class JournalData
{
public:
    JournalData(DeviceType model, const wxString& token);
    // As above with a given "today", the date that replaces a bad month or
    // day, and the moment written in the given format.
    JournalData(DeviceType model, const wxString& token, const wxDateTime& today,
                const JournalMomentFormat& format = {});
    // As above, with the moments of a whole journal's import worked out together.
    JournalData(DeviceType model, const wxString& token, const wxDateTime& today, JournalMoments& moments);
    // An entry as a saved journal file recorded it: its texts as they were
    // shown then, in that file's language. It holds no moment of its own (the
    // file keeps the list's order) and is valid.
    JournalData(JournalEntryType type, const wxString& date, const wxString& time,
                const wxString& description);
    JournalData(const JournalData&) = default;
    virtual ~JournalData() = default;

    const wxString& GetEventDate() const { return m_date; }
    const wxString& GetEventTime() const { return m_time; }
    int GetTypeValue() const { return m_type; }
    const wxString& GetDescription() const { return m_description; }
    const wxDateTime& GetEventDateTime() const { return m_dateTime; }
    bool IsValid() const { return m_valid; }
    // Decoded from a token whose event code is one of the tool's table.
    bool IsKnownEvent() const { return m_knownEvent; }
    bool HasError() const { return m_hasError; }

    void SetEventDate(const wxString& date) { m_date = date; }
    void SetEventTime(const wxString& time) { m_time = time; }
    void SetTypeValue(int type) { m_type = type; }
    void SetDescription(const wxString& description) { m_description = description; }

private:
    void Decode(DeviceType model, const wxString& token, const wxDateTime& today, JournalMoments& moments);

    int m_type = JournalInfo;
    wxString m_date;
    wxString m_time;
    wxDateTime m_dateTime;
    wxString m_description;
    bool m_hasError = false;
    bool m_valid = false;
    bool m_knownEvent = false;
};

// A journal's entries, in the list's order.
using ArrayOfJournalData = std::vector<std::unique_ptr<JournalData>>;
