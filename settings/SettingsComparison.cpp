/*
 * Works out where a settings file and the device's report differ, and what follows from that.
 * CompareSettings makes the rows and marks them by ReportedAs; SavesFor and ComparisonLines both
 * start from these rows, one to choose the requests to send, the other to put the rows into words.
 * The configuration word is compared and shown by its options, since it packs many of them into
 * one number. Nothing here writes to the device or keeps state between calls.
 */
#include "settings/SettingsComparison.h"

#include "settings/SettingWords.h"

#include <algorithm>
#include <wx/intl.h>

bool ReportedAs(DeviceType model, SettingId setting, std::optional<long long> reported, long long value)
{
    // A missing report never counts as a match, which is what makes CompareSettings mark such a
    // setting as differing.
    if (!reported)
        return false;
    if (setting != SettingConfigurationWord)
        return *reported == value;
    // Both words pass through the same decoding, so an option the device does not report is
    // without a value on both sides and cannot make them differ.
    return DecodeConfigWord(model, *reported).values == DecodeConfigWord(model, value).values;
}

std::vector<ConfSetting> UnreportedSettings(DeviceType model)
{
    const ConfFlags carried = FlagsOfWord(model, ~0LL);
    // The same all-ones word, read as a report. The test below asks whether an option has a value
    // at all, not whether it is on.
    const ConfReadBack reported = DecodeConfigWord(model, ~0LL);
    std::vector<ConfSetting> unreported;
    for (int setting = 0; setting < ConfSettingCount; ++setting)
        if (carried[setting] && !reported.values[setting])
            unreported.push_back(static_cast<ConfSetting>(setting));
    return unreported;
}

std::vector<SettingComparison> CompareSettings(const DeviceSettings& device,
                                               const DeviceSettings& file)
{
    std::vector<SettingComparison> rows;
    for (int setting = 0; setting < SettingCount; ++setting)
    {
        const SettingId id = static_cast<SettingId>(setting);
        // A setting without a value in the file gets no row, so it cannot cause a save by itself.
        if (!ModelHasSetting(file.model, id) || !file.values[setting])
            continue;
        // A report from another model counts as none, so each row then differs.
        const std::optional<long long> reported =
            device.model == file.model ? device.values[setting] : std::nullopt;
        rows.push_back({id, reported, *file.values[setting],
                        !ReportedAs(file.model, id, reported, *file.values[setting])});
    }
    return rows;
}

std::vector<RequestKind> SavesFor(const std::vector<SettingComparison>& comparison)
{
    // The mode first: on the building model it decides which inputs the
    // configuration word must have enabled.
    const RequestKind order[] = {RequestKind::Mode,           RequestKind::Configuration,
                                 RequestKind::Delays,         RequestKind::Sequence,
                                 RequestKind::Threshold,      RequestKind::TestButton,
                                 RequestKind::BatterySchedule};
    // Going through the order rather than the rows gives each request once, however many of its
    // settings differ. A kind missing from the order would not be sent, even for a row that
    // differs.
    std::vector<RequestKind> saves;
    for (RequestKind save : order)
        if (std::any_of(comparison.begin(), comparison.end(), [save](const SettingComparison& row) {
                return row.differs && InfoOf(row.setting).written == save;
            }))
            saves.push_back(save);
    return saves;
}

namespace
{
// Appends a line for each option to show and returns a line for the whole word, which the caller
// uses only when nothing was appended.
ComparisonLine WordLines(DeviceType model, int mode, const SettingComparison& row,
                         std::vector<ComparisonLine>& lines)
{
    const ConfFlags file = FlagsOfWord(model, row.file);
    // The 0 merely gives the decoder something to read: without a report the loop ignores the
    // result and shows the options as not reported.
    const ConfReadBack device = DecodeConfigWord(model, row.device.value_or(0));
    for (ConfSetting option : OptionsOf(model))
    {
        // An option the device never reports differs unseen: it goes out.
        const std::optional<bool> reported = row.device ? device.values[option] : std::nullopt;
        if (reported && *reported == file[option])
            continue;
        lines.push_back({OptionCaption(model, mode, option),
                         reported ? OptionState(*reported) : _("not reported"),
                         OptionState(file[option]), true});
    }
    return {SettingLabel(SettingConfigurationWord), _("as in the file"), wxString(), row.differs};
}
} // namespace

// The mode is looked up in a pass of its own, so that the word's captions do not depend on where
// the mode's row stands.
std::vector<ComparisonLine> ComparisonLines(DeviceType model, const std::vector<SettingComparison>& rows)
{
    int mode = 0; // the page names the building model's inputs by the mode it is given
    for (const SettingComparison& row : rows)
        if (row.setting == SettingOperatingMode)
            mode = static_cast<int>(row.file);

    std::vector<ComparisonLine> lines;
    for (const SettingComparison& row : rows)
    {
        if (row.setting != SettingConfigurationWord)
        {
            lines.push_back({SettingLabel(row.setting),
                             row.device ? ValueInWords(row.setting, *row.device) : _("not reported"),
                             ValueInWords(row.setting, row.file), row.differs});
            continue;
        }
        // The size before the call tells afterwards whether WordLines appended anything.
        const std::size_t before = lines.size();
        const ComparisonLine whole = WordLines(model, mode, row, lines);
        if (lines.size() == before)
            lines.push_back(whole); // no option differs: the word as one line
    }
    return lines;
}
