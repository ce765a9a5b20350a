#include "monitor/SettingsFile.h"

#include <map>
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

wxString SettingsFileText(const DeviceSettings& settings, const wxDateTime& when)
{
    wxString text;
    text << kSettingsFormatLine << "\n";
    text << "# Settings as the device reported them, in its own units; one \"key = value\" a line.\n";
    text << kModelKey << " = " << ModelName(settings.model) << "\n";
    text << kFirmwareKey << " = " << settings.firmware << "\n";
    text << kDateKey << " = " << when.Format("%Y-%m-%d %H:%M:%S") << "\n";
    for (int setting = 0; setting < SettingCount; ++setting)
    {
        const SettingId id = static_cast<SettingId>(setting);
        if (ModelHasSetting(settings.model, id) && settings.values[setting])
            text << InfoOf(id).key << " = " << wxString::Format("%lld", *settings.values[setting])
                 << "\n";
    }
    return text;
}

SettingsFileReading ReadSettingsFile(const wxString& text, DeviceType deviceModel)
{
    SettingsFileReading reading;
    DeviceSettings settings;
    std::map<wxString, int> lineOfKey;
    std::map<SettingId, int> lineOfSetting;

    wxStringTokenizer lines(text, "\n", wxTOKEN_RET_EMPTY_ALL);
    int number = 0;
    while (lines.HasMoreTokens())
    {
        wxString line = lines.GetNextToken();
        ++number;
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
        if (line.empty() || line.StartsWith("#"))
            continue;

        const int equals = line.Find('=');
        wxString key = line.Left(equals == wxNOT_FOUND ? 0 : equals);
        wxString value = equals == wxNOT_FOUND ? wxString() : line.Mid(equals + 1);
        key.Trim(true);
        value.Trim(false);
        if (equals == wxNOT_FOUND || key.empty() || value.empty())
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
        const SettingInfo& info = InfoOf(*setting);
        if (number64 < info.lowest || number64 > info.highest)
        {
            reading.error = LineError(
                number, wxString::Format(_("the value %lld of \"%s\" is outside %lld to %lld."),
                                         number64, key, info.lowest, info.highest));
            return reading;
        }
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

wxString SettingsFileWildcard()
{
    return _("Settings files (*.txt)|*.txt|All files|*");
}
