#include "tools/device/DeviceJournal.h"

#include "tools/device/DeviceClock.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace devsim
{

bool IsTemporaryEvent(std::uint16_t code)
{
    return code < 0x8000;
}

DeviceJournal::DeviceJournal(std::vector<JournalEntry> newestFirst)
    : m_entries(std::move(newestFirst)), m_capacity(std::max(kDefaultCapacity, m_entries.size()))
{
}

void DeviceJournal::Record(std::time_t when, std::uint16_t code)
{
    m_entries.insert(m_entries.begin(), JournalEntry{when, code});
    if (m_entries.size() > m_capacity)
        m_entries.pop_back();
}

void DeviceJournal::ClearTemporary()
{
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const JournalEntry& e) { return IsTemporaryEvent(e.code); }),
                    m_entries.end());
}

void DeviceJournal::Clear()
{
    m_entries.clear();
}

std::string DeviceJournal::Tokens() const
{
    std::string text;
    text.reserve(m_entries.size() * 15);
    for (const JournalEntry& entry : m_entries)
    {
        if (!text.empty())
            text += ' ';
        text += JournalToken(entry);
    }
    return text;
}

std::uint32_t PackTimeStamp(std::time_t when)
{
    const std::tm t = LocalFields(when);
    const std::uint32_t year = static_cast<std::uint32_t>(std::clamp(t.tm_year - 100, 0, 63));
    return year << 26 | static_cast<std::uint32_t>(t.tm_mon + 1) << 22 |
           static_cast<std::uint32_t>(t.tm_mday) << 17 | static_cast<std::uint32_t>(t.tm_hour) << 12 |
           static_cast<std::uint32_t>(t.tm_min) << 6 | static_cast<std::uint32_t>(std::min(t.tm_sec, 59));
}

std::string JournalToken(const JournalEntry& entry)
{
    char token[16];
    std::snprintf(token, sizeof token, "00%08X%04X", static_cast<unsigned>(PackTimeStamp(entry.when)),
                  static_cast<unsigned>(entry.code));
    return token;
}

} // namespace devsim
