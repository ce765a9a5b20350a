#pragma once

#include "device/DeviceSettings.h"

#include <optional>
#include <string>
#include <wx/datetime.h>
#include <wx/string.h>

// The settings file: plain text, one setting a line as "key = value". The
// first line names the format and its version; then the model, the firmware
// and the date the settings were read, then every setting of the model in the
// device's own units. Lines starting with '#' and blank lines are comments:
// the file writes one above each value saying, in English, what the value
// means on the Settings page; a reader takes only the values, so a file
// without them (as written before) reads alike.
inline constexpr char kSettingsFormatLine[] = "marrowby-settings 1";

// The file's text for settings a device reported completely, read at `when`.
wxString SettingsFileText(const DeviceSettings& settings, const wxDateTime& when);

// What a file says, checked against the device it is meant for: exactly the
// model's settings, each once and with a value the editors could send (within
// its range, 255 for a battery list without a choice, a configuration word
// with only the bits of the model the file names). Otherwise `error` is a
// translated message naming the first line at fault (or the setting missing).
struct SettingsFileReading
{
    std::optional<DeviceSettings> settings;
    wxString date;
    wxString error;
};
// DeviceNone as the device checks each line but not the model, nor which
// settings it has (before a device is found). A byte order mark decoded as
// the text's first character is skipped.
SettingsFileReading ReadSettingsFile(const wxString& text, DeviceType deviceModel);
// The same for the file's bytes as they lie on the disk, as a text editor may
// have written them: a UTF-8 byte order mark and CRLF line ends are read, and
// a comment need not be UTF-8 (one written in a legacy 8-bit encoding is
// skipped like any other); any other line that is not UTF-8 cannot be read.
SettingsFileReading ReadSettingsFileBytes(const std::string& bytes, DeviceType deviceModel);
// A file's bytes as they lie on the disk; nothing when it cannot be read. The
// toolkit's own log stays quiet: the caller says why in its own words.
std::optional<std::string> ReadFileBytes(const wxString& path);

// The file dialogs' choice of files, translated.
wxString SettingsFileWildcard();
