/*
 * Turns a finished load plan into a question to the user: a summary, notes where there are
 * exceptions, and a list of device and file values side by side. The constructor does all the work
 * in one pass and keeps nothing of the plan, so later changes to the plan do not show. Nothing is
 * sent from here; the caller learns the choice from the OK or Cancel id. The order matters: the
 * list is filled, then its columns are measured, and only then is the dialog fitted around it.
 */
#include "ui/settings/SettingsComparisonDialog.h"

#include "settings/SettingsLoadOutcome.h"
#include "ui/controls/AccessibleName.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
const wxColour kDiffersColour(255, 236, 160);
} // namespace

SettingsComparisonDialog::SettingsComparisonDialog(wxWindow* parent, const wxString& fileName,
                                                   const SettingsLoadPlan& plan)
    : wxDialog(parent, wxID_ANY, wxString::Format(_("Load settings from %s"), fileName),
               wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    const std::vector<SettingComparison>& rows = plan.rows;
    // Counted over the plan's rows, like the total in the summary, not over the list lines made
    // from them further down. A plan without rows counts 0 and gets the first text.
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
                                  JoinedNames(plan.notTaken));
    // The line break goes in only after a first note, so that this note standing alone does not
    // begin with an empty line.
    if (!plan.notChecked.empty())
        notes << (notes.empty() ? "" : "\n")
              << wxString::Format(_("The device takes but does not report: %s. It goes out as in "
                                    "the file and cannot be checked."),
                                  JoinedNames(plan.notChecked));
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
        // Inserting at the current count appends, which keeps the order of the lines; the returned
        // index then addresses the other two columns.
        const long item = m_list->InsertItem(m_list->GetItemCount(), line.setting);
        m_list->SetItem(item, 1, line.device);
        m_list->SetItem(item, 2, line.file);
        if (line.differs)
            m_list->SetItemBackgroundColour(item, kDiffersColour);
    }
    FitColumns(parent);
    sizer->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);

    wxStdDialogButtonSizer* buttons = new wxStdDialogButtonSizer;
    wxButton* load = new wxButton(this, wxID_OK, _("Load into the device"));
    load->SetDefault();
    buttons->AddButton(load);
    buttons->AddButton(new wxButton(this, wxID_CANCEL));
    buttons->Realize();
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 10);
    // Takes the list's minimum size into the dialog's own, so the window cannot be dragged
    // narrower than the fitted columns.
    SetSizerAndFit(sizer);
    CentreOnParent();
}

// Captions and list entries are words now, some long (the modes): each column
// as wide as its widest text, and the three together no wider than the
// screen the window is on; what is still too long ends in "...".
void SettingsComparisonDialog::FitColumns(wxWindow* parent)
{
    const int minimum[] = {FromDIP(220), FromDIP(140), FromDIP(140)};
    const int padding = FromDIP(16);
    int widths[3];
    for (int column = 0; column < 3; ++column)
    {
        wxListItem header;
        header.SetMask(wxLIST_MASK_TEXT);
        m_list->GetColumn(column, header);
        widths[column] = std::max(minimum[column], m_list->GetTextExtent(header.GetText()).x + padding);
        for (long item = 0; item < m_list->GetItemCount(); ++item)
            widths[column] = std::max(widths[column],
                                      m_list->GetTextExtent(m_list->GetItemText(item, column)).x + padding);
    }
    // The parent is asked because the dialog is centred on it only later. Without a parent, or
    // with one that is off every screen, the first display counts.
    const int display = parent ? wxDisplay::GetFromWindow(parent) : wxNOT_FOUND;
    const int room = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display))
                         .GetClientArea()
                         .GetWidth() -
                     FromDIP(80);
    // These caps win over the minimum widths. With a room of 1000, widths of 700, 300 and 200
    // become 500, 250 and 200; a first column of 220 leaves the others up to 390 each.
    widths[0] = std::min(widths[0], room / 2);
    for (int column : {1, 2})
        widths[column] = std::min(widths[column], (room - widths[0]) / 2);
    // Starts with the width of a vertical scroll bar, so that its appearance does not cover part
    // of the last column.
    int total = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_list) + FromDIP(4);
    for (int column = 0; column < 3; ++column)
    {
        m_list->SetColumnWidth(column, widths[column]);
        total += widths[column];
    }
    m_list->SetMinSize(wxSize(total, FromDIP(470)));
}
