#include "journal/JournalCsvReading.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <vector>
#include <wx/strconv.h>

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

// The four fields of a line as the tool writes it: each in double quotes,
// separated by commas, nothing inside escaped, so that the description runs
// from the third separator to the line's last quote. Nothing when the line
// is not of that form.
std::optional<std::array<wxString, 4>> SplitOwnLine(const wxString& line)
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

// The fields of a line as a spreadsheet writes it: a field in double quotes
// may hold the separator, and a quote inside it is doubled; a field without
// quotes is taken as it stands. Nothing when a quoted field is not closed
// where a field ends.
std::optional<std::vector<wxString>> SplitSpreadsheetLine(const wxString& line, wxUniChar separator)
{
    std::vector<wxString> fields;
    wxString field;
    auto c = line.begin();
    while (true)
    {
        field.clear();
        if (c != line.end() && *c == '"')
        {
            for (++c;; ++c)
            {
                if (c == line.end())
                    return std::nullopt;
                if (*c == '"')
                {
                    if (c + 1 != line.end() && *(c + 1) == '"')
                        ++c;
                    else
                        break;
                }
                field += *c;
            }
            ++c;
            if (c != line.end() && *c != separator)
                return std::nullopt;
        }
        else
            for (; c != line.end() && *c != separator; ++c)
                field += *c;
        fields.push_back(field);
        if (c == line.end())
            return fields;
        ++c; // the separator
    }
}

// The separators spreadsheets write: commas, semicolons where the comma is
// the decimal sign (a German spreadsheet), tabs.
const wxUniChar kSeparators[] = {',', ';', '\t'};

// The four fields of a line in either form; a spreadsheet may add empty
// fields after them. The tool's own form first, so that a file it saved reads
// as it always has.
std::optional<std::array<wxString, 4>> SplitLine(const wxString& line, wxUniChar separator)
{
    if (auto own = SplitOwnLine(line))
        return own;
    const auto fields = SplitSpreadsheetLine(line, separator);
    if (!fields || fields->size() < 4 ||
        std::any_of(fields->begin() + 4, fields->end(), [](const wxString& extra) {
            return !wxString(extra).Trim(true).Trim(false).empty();
        }))
        return std::nullopt;
    return std::array<wxString, 4>{(*fields)[0], (*fields)[1], (*fields)[2], (*fields)[3]};
}

std::optional<JournalEntryType> TypeNamed(const wxString& name, const CsvWords& words)
{
    for (size_t type = 0; type < words.types.size(); ++type)
        if (name == words.types[type])
            return static_cast<JournalEntryType>(type);
    return std::nullopt;
}

// The header's language and the separator it shows, or nothing.
struct HeaderForm
{
    const CsvWords* words;
    wxUniChar separator;
};

std::optional<HeaderForm> ReadHeader(const wxString& line)
{
    for (const wxUniChar separator : kSeparators)
    {
        const auto fields = SplitLine(line, separator);
        if (fields)
            for (const CsvWords& words : kLanguages)
                if (std::equal(fields->begin(), fields->end(), words.header.begin(),
                               [](const wxString& field, const char* word) { return field == word; }))
                    return HeaderForm{&words, separator};
    }
    return std::nullopt;
}

// Text in UTF-8 as the tool writes it; a file that is not UTF-8 throughout
// was saved by a spreadsheet in the Windows code page (a German one's plain
// CSV), whose umlauts read the same in Windows-1252.
std::function<wxString(const std::string&)> DecoderFor(const std::string& bytes)
{
    if (wxConvUTF8.ToWChar(nullptr, 0, bytes.data(), bytes.size()) != wxCONV_FAILED)
        return [](const std::string& line) { return wxString::FromUTF8(line); };
    return [](const std::string& line) {
        static const wxCSConv windows(wxFONTENCODING_CP1252);
        return wxString(line.data(), windows, line.size());
    };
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

// What the message can show of a line that does not read: text that does not
// decode is left out, a long line is cut.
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
    const auto decoded = DecoderFor(bytes);
    const wxString header = decoded(lines[0]);
    const std::optional<HeaderForm> form = ReadHeader(header);
    if (!form)
    {
        refuse(0, header);
        return reading;
    }
    reading.entries.reserve(lines.size() - 1);
    for (size_t i = 1; i < lines.size(); ++i)
    {
        // A line that does not decode gives nothing.
        const wxString line = decoded(lines[i]);
        const auto fields = SplitLine(line, form->separator);
        const auto type = fields ? TypeNamed((*fields)[2], *form->words) : std::nullopt;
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
