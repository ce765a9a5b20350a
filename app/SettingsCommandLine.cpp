#include "app/SettingsCommandLine.h"

#include <cstring>
#include <wx/intl.h>

namespace
{
constexpr char kSave[] = "save-settings";
constexpr char kLoad[] = "load-settings";
} // namespace

void DescribeSettingsTransfer(wxCmdLineParser& parser)
{
    parser.AddLongOption(kSave, _("writes the connected device's settings to FILE, without a window"),
                         wxCMD_LINE_VAL_STRING, 0);
    parser.AddLongOption(kLoad, _("loads the settings in FILE into the connected device, without a window"),
                         wxCMD_LINE_VAL_STRING, 0);
}

std::optional<SettingsTransfer> SettingsTransferRequested(const wxCmdLineParser& parser)
{
    wxString path;
    if (parser.Found(kSave, &path))
        return SettingsTransfer{SettingsSession::Job::Save, path};
    if (parser.Found(kLoad, &path))
        return SettingsTransfer{SettingsSession::Job::Load, path};
    return std::nullopt;
}

bool AsksForSettingsTransfer(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        for (const char* option : {kSave, kLoad})
        {
            const std::size_t length = std::strlen(option);
            if (std::strncmp(argv[i], "--", 2) == 0 && std::strncmp(argv[i] + 2, option, length) == 0 &&
                (argv[i][2 + length] == '\0' || argv[i][2 + length] == '='))
                return true;
        }
    return false;
}
