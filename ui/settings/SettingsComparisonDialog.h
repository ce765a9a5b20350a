#pragma once

#include "settings/SettingsLoadPlan.h"

#include <vector>
#include <wx/dialog.h>
#include <wx/listctrl.h>

// Before a file is loaded: each setting as the device reports it beside the
// file's value, the ones that differ (and will be sent) marked, and what the
// device's firmware does not take or the device cannot report. OK loads.
class SettingsComparisonDialog : public wxDialog
{
public:
    SettingsComparisonDialog(wxWindow* parent, const wxString& fileName, const SettingsLoadPlan& plan);

    wxListCtrl* List() const { return m_list; }

private:
    void FitColumns(wxWindow* parent);

    wxListCtrl* m_list = nullptr;
};
