#pragma once

#include "app/SettingsSession.h"

#include <optional>
#include <wx/cmdline.h>

// --save-settings FILE and --load-settings FILE: the settings transfer without
// a window, for scripts and batches of devices.
void DescribeSettingsTransfer(wxCmdLineParser& parser);

struct SettingsTransfer
{
    SettingsSession::Job job;
    wxString path;
};
// The transfer the parsed command line asks for; nothing when it asks for none.
std::optional<SettingsTransfer> SettingsTransferRequested(const wxCmdLineParser& parser);
// What makes a parsed command line's transfer unreadable (both options, a
// file without a name), in words for the terminal; empty when nothing does.
wxString SettingsTransferProblem(const wxCmdLineParser& parser);

// Before the toolkit starts: whether the arguments name a transfer, so that
// no display is needed for it.
bool AsksForSettingsTransfer(int argc, wxChar** argv);
