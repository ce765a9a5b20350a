#include "settings/OptionChanges.h"

#include "link/ResponseKeys.h"
#include "settings/SettingWords.h"

#include <wx/intl.h>

void OptionChanges::Reported(DeviceType model, long long word)
{
    const ConfReadBack reported = DecodeConfigWord(model, word);
    for (int option = 0; option < ConfSettingCount; ++option)
        if (reported.values[option])
            m_known[option] = reported.values[option];
}

wxString OptionChanges::Written(DeviceType model, int mode, long long word)
{
    const ConfFlags written = FlagsOfWord(model, word);
    wxString changes;
    for (ConfSetting option : OptionsOf(model))
    {
        if (m_known[option] && *m_known[option] != written[option])
            changes << (changes.empty() ? "" : ", ")
                    << wxString::Format(_("\"%s\" %s"), OptionCaption(model, mode, option),
                                        OptionState(written[option]));
        m_known[option] = written[option];
    }
    return changes;
}

void OptionChanges::Noted(const DeviceLine& line, DeviceType model)
{
    if (line.key == RespRC && line.number)
        Reported(model, *line.number);
}

void OptionChanges::Sent(const WrittenRequest& request, const DeviceSettings& reported)
{
    if (request.kind == RequestKind::Configuration && request.word)
        m_lastWritten = Written(reported.model,
                                static_cast<int>(reported.values[SettingOperatingMode].value_or(0)), *request.word);
}
