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

wxString SettingsTransferProblem(const wxCmdLineParser& parser)
{
    wxString save, load;
    const bool saving = parser.Found(kSave, &save), loading = parser.Found(kLoad, &load);
    if (saving && loading)
        return _("Give either --save-settings or --load-settings, not both.\n");
    if ((saving && save.empty()) || (loading && load.empty()))
        return wxString::Format(_("--%s needs the name of a file.\n"), saving ? kSave : kLoad);
    return wxString();
}

bool AsksForSettingsTransfer(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--") == 0)
            break; // no options follow
        // The service code given apart is the next argument, whatever it reads
        // ("-s --save-settings" asks for the window with that code).
        if (std::strcmp(argv[i], "-s") == 0 || std::strcmp(argv[i], "--service") == 0)
        {
            ++i;
            continue;
        }
        for (const char* option : {kSave, kLoad})
        {
            const std::size_t length = std::strlen(option);
            if (std::strncmp(argv[i], "--", 2) == 0 && std::strncmp(argv[i] + 2, option, length) == 0 &&
                (argv[i][2 + length] == '\0' || argv[i][2 + length] == '='))
                return true;
        }
    }
    return false;
}
