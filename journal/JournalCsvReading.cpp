#include "journal/JournalCsvReading.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace
{
// The words of a saved journal in each language the tool speaks. The German
// ones are the catalogue's: a file saved in German must open in an English
// window too, where the catalogue is not loaded.
struct CsvWords
{
    std::array<const char*, 4> header;
    std::array<const char*, 3> types; // by JournalEntryType
};

const CsvWords kLanguages[] = {
    {{"Date", "Time", "Event-Type", "Description"}, {"Info", "Warning", "Error"}},
    {{"Datum", "Uhrzeit", "Ereignistyp", "Beschreibung"}, {"Info", "Warnung", "Fehler"}},
};

// The four fields of a line, or nothing when it is not four quoted fields.
std::optional<std::array<wxString, 4>> SplitLine(const wxString& line)
{
    if (line.length() < 2 || !line.StartsWith("\"") || !line.EndsWith("\""))
        return std::nullopt;
    const wxString inner = line.Mid(1, line.length() - 2);
    std::array<wxString, 4> fields;
    size_t start = 0;
    for (size_t field = 0; field < 3; ++field)
    {
        const size_t end = inner.find("\",\"", start);
        if (end == wxString::npos)
            return std::nullopt;
        fields[field] = inner.Mid(start, end - start);
        start = end + 3;
    }
    fields[3] = inner.Mid(start);
    return fields;
}

std::optional<JournalEntryType> TypeNamed(const wxString& name, const CsvWords& words)
{
    for (size_t type = 0; type < words.types.size(); ++type)
        if (name == words.types[type])
            return static_cast<JournalEntryType>(type);
    return std::nullopt;
}

const CsvWords* HeaderLanguage(const wxString& line)
{
    const auto fields = SplitLine(line);
    if (fields)
        for (const CsvWords& words : kLanguages)
            if (std::equal(fields->begin(), fields->end(), words.header.begin(),
                           [](const wxString& field, const char* word) { return field == word; }))
                return &words;
    return nullptr;
}

// The file's lines as bytes, without their line ends; blank lines at the end
// (an editor's last line end) are dropped.
std::vector<std::string> Lines(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t start = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (start < bytes.size())
    {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    while (!lines.empty() && lines.back().find_first_not_of(" \t\r") == std::string::npos)
        lines.pop_back();
    return lines;
}

// What the message can show of a line that does not read: text that is not
// UTF-8 is left out, a long line is cut.
wxString Shown(const std::string& line, const wxString& decoded)
{
    constexpr size_t kShown = 80;
    if (decoded.empty() && !line.empty())
        return wxString();
    return decoded.length() > kShown ? decoded.Left(kShown) + wxString::FromUTF8("\xE2\x80\xA6") : decoded;
}
} // namespace

JournalCsvReading ReadJournalCsv(const std::string& bytes)
{
    JournalCsvReading reading;
    const std::vector<std::string> lines = Lines(bytes);
    auto refuse = [&](size_t index, const wxString& decoded) {
        reading.entries.clear();
        reading.badLine = index + 1;
        reading.badText = index < lines.size() ? Shown(lines[index], decoded) : wxString();
    };
    if (lines.empty())
    {
        refuse(0, wxString());
        return reading;
    }
    const wxString header = wxString::FromUTF8(lines[0]);
    const CsvWords* words = HeaderLanguage(header);
    if (!words)
    {
        refuse(0, header);
        return reading;
    }
    reading.entries.reserve(lines.size() - 1);
    for (size_t i = 1; i < lines.size(); ++i)
    {
        // FromUTF8 gives nothing for bytes that are not UTF-8.
        const wxString line = wxString::FromUTF8(lines[i]);
        const auto fields = SplitLine(line);
        const auto type = fields ? TypeNamed((*fields)[2], *words) : std::nullopt;
        if (!type || (*fields)[0].empty() || (*fields)[1].empty())
        {
            refuse(i, line);
            return reading;
        }
        reading.entries.push_back(
            std::make_unique<JournalData>(*type, (*fields)[0], (*fields)[1], (*fields)[3]));
    }
    return reading;
}
