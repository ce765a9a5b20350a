#include "ui/SettingsComparisonDialog.h"

#include "ui/AccessibleName.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
const wxColour kDiffersColour(255, 236, 160);
} // namespace

namespace
{
wxString Joined(const wxArrayString& names)
{
    wxString joined;
    for (const wxString& name : names)
        joined << (joined.empty() ? "" : ", ") << name;
    return joined;
}
} // namespace

SettingsComparisonDialog::SettingsComparisonDialog(wxWindow* parent, const wxString& fileName,
                                                   const SettingsLoadPlan& plan)
    : wxDialog(parent, wxID_ANY, wxString::Format(_("Load settings from %s"), fileName),
               wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    const std::vector<SettingComparison>& rows = plan.rows;
    const long differing = std::count_if(rows.begin(), rows.end(),
                                         [](const SettingComparison& row) { return row.differs; });
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    const wxString summary =
        differing == 0
            ? _("The device reports every setting as in the file; loading sends nothing and "
                "checks its reports again.")
            : wxString::Format(_("%ld of %zu settings differ (marked). Loading sends only these, "
                                 "then checks the device's reports."),
                               differing, rows.size());
    sizer->Add(new wxStaticText(this, wxID_ANY, summary), 0, wxALL, 10);
    wxString notes;
    if (!plan.notTaken.empty())
        notes << wxString::Format(_("This device's firmware does not take: %s. It keeps them as they "
                                    "are; the rest is loaded."),
                                  Joined(plan.notTaken));
    if (!plan.notChecked.empty())
        notes << (notes.empty() ? "" : "\n")
              << wxString::Format(_("The device takes but does not report: %s. It goes out as in "
                                    "the file and cannot be checked."),
                                  Joined(plan.notChecked));
    if (!notes.empty())
        sizer->Add(new wxStaticText(this, wxID_ANY, notes), 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);

    // Device-independent sizes, so that the list keeps its room at any scaling.
    m_list = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(520, 470)),
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES);
    SetAccessibleName(m_list, _("Settings on the device and in the file"));
    m_list->AppendColumn(_("Setting"), wxLIST_FORMAT_LEFT, FromDIP(220));
    m_list->AppendColumn(_("On the device"), wxLIST_FORMAT_RIGHT, FromDIP(140));
    m_list->AppendColumn(_("In the file"), wxLIST_FORMAT_RIGHT, FromDIP(140));
    for (const ComparisonLine& line : ComparisonLines(plan.file.model, rows))
    {
        const long item = m_list->InsertItem(m_list->GetItemCount(), line.setting);
        m_list->SetItem(item, 1, line.device);
        m_list->SetItem(item, 2, line.file);
        if (line.differs)
            m_list->SetItemBackgroundColour(item, kDiffersColour);
    }
    sizer->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);

    wxStdDialogButtonSizer* buttons = new wxStdDialogButtonSizer;
    wxButton* load = new wxButton(this, wxID_OK, _("Load into the device"));
    load->SetDefault();
    buttons->AddButton(load);
    buttons->AddButton(new wxButton(this, wxID_CANCEL));
    buttons->Realize();
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(sizer);
    CentreOnParent();
}
