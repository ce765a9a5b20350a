#include "settings/SettingsFile.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/log.h>

#include "link/ConfigWord.h"
#include "settings/SettingWords.h"

#include <map>
#include <vector>
#include <wx/intl.h>
#include <wx/tokenzr.h>

namespace
{
constexpr char kModelKey[] = "model";
constexpr char kFirmwareKey[] = "firmware";
constexpr char kDateKey[] = "date";

std::optional<SettingId> SettingKeyed(const wxString& key)
{
    for (int setting = 0; setting < SettingCount; ++setting)
        if (key == InfoOf(static_cast<SettingId>(setting)).key)
            return static_cast<SettingId>(setting);
    return std::nullopt;
}

wxString LineError(int line, const wxString& what)
{
    return wxString::Format(_("Line %d: %s"), line, what);
}
} // namespace

namespace
{
// The comment above a value: what it means on the Settings page, in English
// whatever the window speaks, as the keys are: a file goes from technician
// to technician, and reads the same whoever wrote it.
wxString MeaningComment(const DeviceSettings& settings, SettingId setting)
{
    const auto value = [&settings](SettingId id) { return settings.values[id].value_or(0); };
    if (setting == SettingConfigurationWord)
    {
        const int mode = static_cast<int>(value(SettingOperatingMode));
        const ConfFlags on = FlagsOfWord(settings.model, value(SettingConfigurationWord));
        // One line, as every value has one: a file's lines keep their numbers
        // in step with the values. Captions have colons, so options part with ';'.
        wxString options;
        for (ConfSetting option : OptionsOf(settings.model))
            if (on[option])
                options << (options.empty() ? "" : "; ")
                        << OptionCaption(settings.model, mode, option, Wording::English);
        return options.empty() ? wxString("# Configuration word: every option off\n")
                               : "# Configuration word, options on: " + options + "\n";
    }
    wxString meaning = ValueInWords(setting, value(setting), Wording::English);
    if (setting == SettingBatteryInterval)
        meaning = ScheduleInWords(value(SettingBatteryInterval), value(SettingBatteryHour),
                                  value(SettingBatteryWeekday), value(SettingBatteryDay),
                                  Wording::English);
    else if (setting == SettingBatteryDay && meaning != wxString::Format("%lld", value(setting)))
        meaning << " (the file counts from 0)";
    return "# " + SettingLabel(setting, Wording::English) + ": " + meaning + "\n";
}
} // namespace

wxString SettingsFileText(const DeviceSettings& settings, const wxDateTime& when)
{
    wxString text;
    text << kSettingsFormatLine << "\n";
    text << "# Settings as the device reported them, in its own units; one \"key = value\" a line, "
            "what it means on the Settings page on the line above.\n";
    text << kModelKey << " = " << ModelName(settings.model) << "\n";
    text << kFirmwareKey << " = " << settings.firmware << "\n";
    text << kDateKey << " = " << when.Format("%Y-%m-%d %H:%M:%S") << "\n";
    for (int setting = 0; setting < SettingCount; ++setting)
    {
        const SettingId id = static_cast<SettingId>(setting);
        if (ModelHasSetting(settings.model, id) && settings.values[setting])
            text << MeaningComment(settings, id) << InfoOf(id).key << " = "
                 << wxString::Format("%lld", *settings.values[setting]) << "\n";
    }
    return text;
}

namespace
{
// A value the editors could send: within the setting's range, or the value a
// battery list without a choice goes out as.
wxString ValueError(int line, SettingId setting, long long value)
{
    const SettingInfo& info = InfoOf(setting);
    if ((value >= info.lowest && value <= info.highest) || value == info.noChoice)
        return wxString();
    if (info.noChoice)
        return LineError(line, wxString::Format(_("the value %lld of \"%s\" is neither within %lld to "
                                                  "%lld nor %lld (no choice)."),
                                                value, info.key, info.lowest, info.highest,
                                                *info.noChoice));
    return LineError(line, wxString::Format(_("the value %lld of \"%s\" is outside %lld to %lld."),
                                            value, info.key, info.lowest, info.highest));
}

// The configuration request drops the bits the model's word does not have,
// so a file with such a bit could never be reported back as in the file.
wxString WordError(int line, DeviceType model, long long word)
{
    const long long outside = BitsOutsideLayout(model, word);
    if (outside == 0)
        return wxString();
    wxString bits;
    for (int bit = 0; bit < 63; ++bit)
        if ((outside >> bit) & 1)
            bits << (bits.empty() ? "" : ", ") << bit;
    return LineError(line, wxString::Format(_("the configuration word %lld has bits a %s does not "
                                              "have: %s."),
                                            word, ModelName(model), bits));
}

// The file's lines as text; nothing for a line that is not UTF-8 and no comment.
using FileLines = std::vector<std::optional<wxString>>;

// An undecodable line is a comment when its first byte after blanks is '#'.
bool IsCommentBytes(const std::string& line)
{
    const std::string::size_type first = line.find_first_not_of(" \t\r\v\f");
    return first != std::string::npos && line[first] == '#';
}

std::optional<wxString> TextOfLine(const std::string& line)
{
    if (line.find('\0') != std::string::npos)
        return std::nullopt;
    const wxString text = wxString::FromUTF8(line.data(), line.size());
    if (text.empty() && !line.empty())
        return std::nullopt; // the conversion gives nothing for bytes that are not UTF-8
    return text;
}

// The check of a file's lines, however they were decoded.
SettingsFileReading ReadLines(const FileLines& lines, DeviceType deviceModel)
{
    SettingsFileReading reading;
    DeviceSettings settings;
    std::map<wxString, int> lineOfKey;
    std::map<SettingId, int> lineOfSetting;

    int number = 0;
    for (const std::optional<wxString>& text : lines)
    {
        ++number;
        wxString line = text.value_or(wxString());
        if (number == 1 && line.StartsWith(wxString(wxUniChar(0xFEFF)))) // a byte order mark
            line.erase(0, 1);
        line.Trim(true).Trim(false); // also a CR of a file written on Windows
        if (number == 1)
        {
            if (line != kSettingsFormatLine)
            {
                reading.error = line.StartsWith("marrowby-settings ")
                                    ? LineError(1, _("this version of the settings file is not "
                                                     "known to this Marrowby."))
                                    : LineError(1, _("this is not a Marrowby settings file."));
                return reading;
            }
            continue;
        }
        if (text && (line.empty() || line.StartsWith("#")))
            continue;

        const int equals = line.Find('=');
        wxString key = line.Left(equals == wxNOT_FOUND ? 0 : equals);
        wxString value = equals == wxNOT_FOUND ? wxString() : line.Mid(equals + 1);
        key.Trim(true);
        value.Trim(false);
        if (!text || equals == wxNOT_FOUND || key.empty() || value.empty())
        {
            reading.error = LineError(number, _("cannot be read; a line must be \"setting = value\"."));
            return reading;
        }
        if (lineOfKey.count(key))
        {
            reading.error = LineError(
                number, wxString::Format(_("\"%s\" appears a second time (first in line %d)."), key,
                                         lineOfKey[key]));
            return reading;
        }
        lineOfKey[key] = number;

        if (key == kModelKey)
        {
            const std::optional<DeviceType> model = ModelNamed(value);
            if (!model)
            {
                reading.error = LineError(number, wxString::Format(_("\"%s\" is no model Marrowby knows."), value));
                return reading;
            }
            if (deviceModel != DeviceTypes::DeviceNone && *model != deviceModel)
            {
                reading.error = LineError(
                    number, wxString::Format(_("the file is for a %s, but the device is a %s."), value,
                                             ModelName(deviceModel)));
                return reading;
            }
            settings.model = *model;
            // A word read before the model is checked now, naming its own line.
            if (settings.values[SettingConfigurationWord])
            {
                reading.error = WordError(lineOfSetting[SettingConfigurationWord], settings.model,
                                          *settings.values[SettingConfigurationWord]);
                if (!reading.error.empty())
                    return reading;
            }
            continue;
        }
        if (key == kFirmwareKey)
        {
            settings.firmware = value;
            continue;
        }
        if (key == kDateKey)
        {
            reading.date = value;
            continue;
        }

        const std::optional<SettingId> setting = SettingKeyed(key);
        if (!setting)
        {
            reading.error = LineError(number, wxString::Format(_("\"%s\" is no setting Marrowby knows."), key));
            return reading;
        }
        long long number64 = 0;
        if (!value.ToLongLong(&number64, 10))
        {
            reading.error = LineError(number, wxString::Format(_("the value of \"%s\" is not a whole number."), key));
            return reading;
        }
        reading.error = ValueError(number, *setting, number64);
        if (reading.error.empty() && *setting == SettingConfigurationWord &&
            settings.model != DeviceTypes::DeviceNone)
            reading.error = WordError(number, settings.model, number64);
        if (!reading.error.empty())
            return reading;
        settings.values[*setting] = number64;
        lineOfSetting[*setting] = number;
    }

    if (settings.model == DeviceTypes::DeviceNone)
    {
        reading.error = _("The file names no model (a line \"model = ...\" is missing).");
        return reading;
    }
    // Which settings a model has is checked against the device's model only:
    // a file for another model is refused as such, not for its settings.
    for (int setting = 0; deviceModel != DeviceTypes::DeviceNone && setting < SettingCount; ++setting)
    {
        const SettingId id = static_cast<SettingId>(setting);
        const bool belongs = ModelHasSetting(settings.model, id);
        if (belongs && !settings.values[setting])
        {
            reading.error = wxString::Format(_("The file has no line for \"%s\"."), InfoOf(id).key);
            return reading;
        }
        if (!belongs && settings.values[setting])
        {
            reading.error = LineError(
                lineOfSetting[id], wxString::Format(_("a %s has no setting \"%s\"."),
                                                    ModelName(settings.model), InfoOf(id).key));
            return reading;
        }
    }
    reading.settings = settings;
    return reading;
}
} // namespace

SettingsFileReading ReadSettingsFile(const wxString& text, DeviceType deviceModel)
{
    FileLines lines;
    wxStringTokenizer tokens(text, "\n", wxTOKEN_RET_EMPTY_ALL);
    while (tokens.HasMoreTokens())
        lines.emplace_back(tokens.GetNextToken());
    return ReadLines(lines, deviceModel);
}

SettingsFileReading ReadSettingsFileBytes(const std::string& bytes, DeviceType deviceModel)
{
    FileLines lines;
    std::string::size_type start = 0;
    while (start <= bytes.size())
    {
        std::string::size_type end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        const std::string line = bytes.substr(start, end - start);
        std::optional<wxString> text = TextOfLine(line);
        if (!text && IsCommentBytes(line))
            text = "#"; // whatever a comment holds, in whichever encoding
        lines.push_back(text);
        start = end + 1;
    }
    return ReadLines(lines, deviceModel);
}

wxString SettingsFileWildcard()
{
    return _("Settings files (*.txt)|*.txt|All files|*");
}

std::optional<std::string> ReadFileBytes(const wxString& path)
{
    wxLogNull quiet;
    // A folder opens like a file on Linux and claims any length.
    if (wxDirExists(path))
        return std::nullopt;
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return std::nullopt;
    std::string bytes;
    char piece[4096];
    while (const size_t got = file.Read(piece, sizeof piece))
        bytes.append(piece, got);
    if (file.Error())
        return std::nullopt;
    return bytes;
}
