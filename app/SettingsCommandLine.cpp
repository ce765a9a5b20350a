#include "app/SettingsCommandLine.h"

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

bool AsksForSettingsTransfer(int argc, wxChar** argv)
{
    for (int i = 1; i < argc; ++i)
    {
        const wxString argument = argv[i];
        if (argument == "--")
            break; // no options follow
        // The service code given apart is the next argument, whatever it reads
        // ("-s --save-settings" asks for the window with that code).
        if (argument == "-s" || argument == "--service")
        {
            ++i;
            continue;
        }
        for (const char* option : {kSave, kLoad})
        {
            const wxString name = wxString("--") + option;
            if (argument == name || argument.StartsWith(name + "="))
                return true;
        }
    }
    return false;
}
