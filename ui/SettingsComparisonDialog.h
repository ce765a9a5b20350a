#pragma once

#include "monitor/SettingsComparison.h"

#include <vector>
#include <wx/dialog.h>
#include <wx/listctrl.h>

// Before a file is loaded: each setting as the device reports it beside the
// file's value, the ones that differ (and will be sent) marked. OK loads.
class SettingsComparisonDialog : public wxDialog
{
public:
    SettingsComparisonDialog(wxWindow* parent, const wxString& fileName,
                             const std::vector<SettingComparison>& rows);

    wxListCtrl* List() const { return m_list; }

private:
    wxListCtrl* m_list = nullptr;
};
