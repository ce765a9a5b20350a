#include "journal/JournalData.h"

#include <map>
#include <wx/intl.h>
#include <wx/translation.h>

const char* const JournalEntryTypeDesc[3] = {wxTRANSLATE("Info"), wxTRANSLATE("Warning"),
                                             wxTRANSLATE("Error")};

namespace
{
struct EventCode
{
    unsigned code;
    const char* description;
    JournalEntryType type;
};

// Every code the devices write. The building model names its triggers by
// number; its codes 0006 and 0007 are read from the second table.
const EventCode kEvents[] = {
    {0x0001, wxTRANSLATE("Armed"), JournalInfo},
    {0x0002, wxTRANSLATE("Armed"), JournalInfo},
    {0x0003, wxTRANSLATE("Disarmed"), JournalInfo},
    {0x0004, wxTRANSLATE("Armed"), JournalInfo},
    {0x0005, wxTRANSLATE("Disarmed"), JournalInfo},
    {0x0006, wxTRANSLATE("Trigger P active"), JournalInfo},
    {0x0007, wxTRANSLATE("Trigger N active"), JournalInfo},
    {0x0008, wxTRANSLATE("Trigger N & P active"), JournalInfo},
    {0x0009, wxTRANSLATE("Triggered by Userbutton"), JournalInfo},
    {0x000A, wxTRANSLATE("Powered up"), JournalInfo},
    {0x000B, wxTRANSLATE("Powered from USB"), JournalInfo},
    {0x000C, wxTRANSLATE("Trigger 3 active"), JournalInfo},
    {0x000D, wxTRANSLATE("Verification 1"), JournalInfo},
    {0x000E, wxTRANSLATE("Verification 2"), JournalInfo},
    {0x000F, wxTRANSLATE("Fire alarm"), JournalInfo},
    {0x0010, wxTRANSLATE("Panic button armed"), JournalInfo},
    {0x0011, wxTRANSLATE("Panic button disarmed"), JournalInfo},
    {0x0012, wxTRANSLATE("Panic button used"), JournalInfo},
    {0x8001, wxTRANSLATE("Under Voltage"), JournalError},
    {0x8002, wxTRANSLATE("HEM Error"), JournalError},
    {0x8003, wxTRANSLATE("Pump Error"), JournalError},
    {0x8004, wxTRANSLATE("Low fluid level detected"), JournalWarning},
    {0x8006, wxTRANSLATE("Sabotage detected"), JournalError},
    {0x8007, wxTRANSLATE("Mains failed"), JournalError},
    {0x8008, wxTRANSLATE("Bad battery detected"), JournalError},
    {0x8009, wxTRANSLATE("No fluid"), JournalError},
    {0x800A, wxTRANSLATE("Service finished"), JournalWarning},
};

const EventCode kBuildingEvents[] = {
    {0x0006, wxTRANSLATE("Trigger 1 active"), JournalInfo},
    {0x0007, wxTRANSLATE("Trigger 2 active"), JournalInfo},
};

const EventCode* FindEvent(DeviceType model, unsigned code)
{
    if (model == DeviceTypes::DeviceStornavelquin)
        for (const EventCode& event : kBuildingEvents)
            if (event.code == code)
                return &event;
    for (const EventCode& event : kEvents)
        if (event.code == code)
            return &event;
    return nullptr;
}

// Journals run to thousands of entries: each text is looked up in the
// catalogue once, on first use (after the program has chosen its language),
// and again only when the program's translations have been replaced.
const wxString& TranslatedDescription(const EventCode& event)
{
    static std::map<const EventCode*, wxString> translated;
    static const wxTranslations* translatedWith = nullptr;
    if (wxTranslations::Get() != translatedWith)
    {
        translated.clear();
        translatedWith = wxTranslations::Get();
    }
    auto known = translated.find(&event);
    if (known == translated.end())
        known = translated.emplace(&event, wxGetTranslation(event.description)).first;
    return known->second;
}

constexpr unsigned long kFirstFaultCode = 0x8000;

// "unknown event (code 0x8005)" in the language in use; the text is looked up
// once, as the known ones are.
wxString UnknownEventDescription(unsigned long code)
{
    static wxString translated;
    static const wxTranslations* translatedWith = nullptr;
    if (translated.empty() || wxTranslations::Get() != translatedWith)
    {
        translated = _("unknown event (code 0x%04X)");
        translatedWith = wxTranslations::Get();
    }
    return wxString::Format(translated, static_cast<unsigned>(code));
}

// Hexadecimal digits only, no sign or blank as the toolkit's conversion would take.
bool ParseHexField(const wxString& token, size_t first, size_t length, unsigned long& value)
{
    value = 0;
    for (size_t i = first; i < first + length; ++i)
    {
        const wxUniChar c = token[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        value = value << 4 | static_cast<unsigned long>(digit);
    }
    return true;
}

// The token's fixed fields: characters 2..9 and 10..13. Anything after them
// is ignored.
bool ReadFields(const wxString& token, unsigned long& stamp, unsigned long& code)
{
    return token.length() >= 14 && ParseHexField(token, 2, 8, stamp) &&
           ParseHexField(token, 10, 4, code);
}

// The longest month of each; February counts 29 days in every year here, the
// calendar decides below whether that day exists.
constexpr int kLongestMonth[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
} // namespace

JournalData::JournalData(DeviceType model, const wxString& token)
    : JournalData(model, token, wxDateTime::Today())
{
}

JournalData::JournalData(DeviceType model, const wxString& token, const wxDateTime& today,
                         const JournalMomentFormat& format)
{
    JournalMoments moments(format);
    Decode(model, token, today, moments);
}

JournalData::JournalData(DeviceType model, const wxString& token, const wxDateTime& today,
                         JournalMoments& moments)
{
    Decode(model, token, today, moments);
}

JournalData::JournalData(JournalEntryType type, const wxString& date, const wxString& time,
                         const wxString& description)
    : m_type(type), m_date(date), m_time(time), m_description(description), m_valid(true)
{
}

void JournalData::Decode(DeviceType model, const wxString& token, const wxDateTime& today,
                         JournalMoments& moments)
{
    // Today's fields only where the stamp lacks them: each asks the time zone.
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;
    unsigned long stamp = 0, code = 0;
    const bool readable = ReadFields(token, stamp, code);
    if (!readable)
    {
        m_hasError = true; // no time stamp at all: the entry keeps today's date
        year = today.GetYear();
        month = today.GetMonth() + 1;
        day = today.GetDay();
    }
    else
    {
        auto field = [stamp](int shift, unsigned long mask) {
            return static_cast<int>((stamp >> shift) & mask);
        };
        year = 2000 + field(26, 0x3f);
        const int stampMonth = field(22, 0xf), stampDay = field(17, 0x1f);
        const int stampHour = field(12, 0x1f), stampMinute = field(6, 0x3f), stampSecond = field(0, 0x3f);
        const bool monthAccepted = stampMonth >= 1 && stampMonth <= 12;
        const bool dayAccepted =
            monthAccepted && stampDay >= 1 && stampDay <= kLongestMonth[stampMonth - 1];
        month = monthAccepted ? stampMonth : today.GetMonth() + 1;
        day = dayAccepted ? stampDay : today.GetDay();
        m_hasError = !monthAccepted || !dayAccepted;
        auto take = [this](int value, int highest, int& target) {
            if (value <= highest)
                target = value;
            else
                m_hasError = true;
        };
        take(stampHour, 23, hour);
        take(stampMinute, 59, minute);
        take(stampSecond, 59, second);
    }

    // 29 February of a common year, or today's day kept for a shorter month:
    // the month's last day stands in, so the entry never holds a date that
    // does not exist.
    const auto calendarMonth = static_cast<wxDateTime::Month>(month - 1);
    const int lastDay = wxDateTime::GetNumberOfDays(calendarMonth, year);
    if (day > lastDay)
    {
        day = lastDay;
        m_hasError = true;
    }
    JournalMoments::Moment moment = moments.At(year, month, day, hour, minute, second);
    m_dateTime = moment.when;
    m_date = std::move(moment.date);
    m_time = std::move(moment.time);
    if (!readable)
        return;

    m_valid = true;
    if (const EventCode* event = FindEvent(model, code))
    {
        m_type = event->type;
        m_description = TranslatedDescription(*event);
        m_knownEvent = true;
        return;
    }
    // Kept, not dropped: a newer firmware's event is still something the
    // device recorded. The device numbers its faults from 0x8000 up; an
    // unknown one is a warning, claiming no more than that something went
    // wrong, and every other unknown code is information, as all the known
    // codes below 0x8000 are.
    m_type = code >= kFirstFaultCode ? JournalWarning : JournalInfo;
    m_description = UnknownEventDescription(code);
    m_hasError = true;
}
