#include "ui/frmOptions.h"

#include "ui/GroupBox.h"

#include <wx/sizer.h>

// Builds the Service page: HEM setpoint, clearing the device's journal and
// the firmware update. The page is built in every mode so that handlers may
// write to its controls; only service mode puts it into the notebook.

namespace
{
constexpr int kGap = 9;
constexpr int kGroupBorder = 6;

wxStaticBox* BuildHemGroup(wxWindow* page, wxTextCtrl*& setpoint)
{
    auto* box = new GroupBox(page, _("HEM"));
    wxStaticText* caption = new wxStaticText(box, wxID_ANY, _("setpoint: "));
    // Sent on Enter only: there is no save button and no live edit tracking.
    setpoint = new wxTextCtrl(box, ID_HEM_SETPOINT, wxEmptyString, wxDefaultPosition,
                              wxDefaultSize, wxTE_PROCESS_ENTER);

    auto* sizer = new wxFlexGridSizer(2, kGap, kGap);
    sizer->AddGrowableCol(1, 1);
    sizer->Add(kGap, kGap);
    sizer->Add(kGap, kGap);
    sizer->Add(caption, 0, wxEXPAND | wxALL, kGap);
    sizer->Add(setpoint, 1, wxEXPAND | wxALL, kGap);
    box->SetSizer(sizer);
    return box;
}

wxStaticBox* BuildJournalGroup(wxWindow* page, wxButton*& clear)
{
    auto* box = new GroupBox(page, _("Journal"));
    clear = new wxButton(box, ID_CLEAR_JOURNAL, _("clear"));

    auto* sizer = new wxFlexGridSizer(1, kGap, kGap);
    sizer->AddGrowableCol(0, 1);
    sizer->Add(kGap, kGap);
    sizer->Add(clear, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, kGap);
    box->SetSizer(sizer);
    return box;
}
} // namespace

void frmOptions::BuildServicePage()
{
    m_grpHem = BuildHemGroup(m_pageService, m_txtHemSetpoint);
    wxStaticBox* journal = BuildJournalGroup(m_pageService, m_btnClearJournal);

    auto* firmware = new GroupBox(m_pageService, _("Firmware-Update"));
    wxStaticText* fileCaption = new wxStaticText(firmware, wxID_ANY, _("file: "));
    m_fpFirmware = new wxFilePickerCtrl(
        firmware, wxID_ANY, wxEmptyString, _("please select firmware file"),
        _("Firmware files (*.plom)|*.plom"),
        wxDefaultPosition, wxDefaultSize,
        wxFLP_OPEN | wxFLP_FILE_MUST_EXIST | wxFLP_USE_TEXTCTRL | wxFLP_SMALL);
    m_gaugeFirmware = new wxGauge(firmware, wxID_ANY, 100, wxDefaultPosition, wxDefaultSize,
                                  wxGA_HORIZONTAL);
    m_gaugeFirmware->SetValue(0);
    // Created here so that it exists, stopped, whenever the update handlers
    // run; they start it for each packet sent.
    m_fwTimer = new wxTimer(this, ID_FW_TIMER);
    m_btnFWStart = new wxButton(firmware, ID_FW_START, _("start"));
    m_btnFWCancel = new wxButton(firmware, ID_FW_CANCEL, _("cancel"));
    m_btnFWCancel->Disable();

    // A box sizer ignores alignment across an expanding item, so the caption
    // and picker only expand; a label centres its text in the taller cell.
    auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
    fileRow->Add(fileCaption, 0, wxEXPAND | wxRIGHT, kGap);
    fileRow->Add(m_fpFirmware, 1, wxEXPAND, 0);

    // Beside the buttons, what the update is doing; a fixed size keeps the
    // frequent changes of its text from re-laying out the page.
    m_lblFirmwareProgress = new wxStaticText(firmware, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                             wxDefaultSize, wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    buttonRow->Add(m_lblFirmwareProgress, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, kGap);
    buttonRow->Add(m_btnFWStart, 0, wxRIGHT, kGroupBorder);
    buttonRow->Add(m_btnFWCancel, 0);

    auto* firmwareSizer = new wxBoxSizer(wxVERTICAL);
    firmwareSizer->AddSpacer(kGap);
    firmwareSizer->Add(fileRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kGap);
    firmwareSizer->Add(m_gaugeFirmware, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kGap);
    firmwareSizer->Add(buttonRow, 0, wxEXPAND | wxALL, kGap);
    firmware->SetSizer(firmwareSizer);

    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    pageSizer->Add(m_grpHem, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kGroupBorder);
    pageSizer->Add(journal, 0, wxEXPAND | wxALL, kGroupBorder);
    pageSizer->Add(firmware, 0, wxEXPAND | wxALL, kGroupBorder);
    pageSizer->AddStretchSpacer(1);
    m_pageService->SetSizer(pageSizer);
    pageSizer->SetSizeHints(m_pageService);
}
