#include "ui/service/FirmwarePanel.h"

#include "firmware/FirmwareProgress.h"
#include "ui/controls/AccessibleName.h"
#include "ui/preferences/RememberedFolders.h"
#include "ui/service/ServiceIds.h"

#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace
{
constexpr int kGap = 9;
constexpr int kGroupBorder = 6;
} // namespace

wxBEGIN_EVENT_TABLE(FirmwarePanel, GroupBox)
    EVT_BUTTON(ID_FW_START, FirmwarePanel::OnFWUpdateStart)
    EVT_BUTTON(ID_FW_CANCEL, FirmwarePanel::OnFWUpdateCancel)
wxEND_EVENT_TABLE()

FirmwarePanel::FirmwarePanel(wxWindow* page, DeviceSession& session)
    : GroupBox(page, _("Firmware-Update"))
{
    wxStaticText* fileCaption = new wxStaticText(this, wxID_ANY, _("file: "));
    m_fpFirmware = new wxFilePickerCtrl(
        this, wxID_ANY, wxEmptyString, _("please select firmware file"),
        _("Firmware files (*.plom)|*.plom"),
        wxDefaultPosition, wxDefaultSize,
        wxFLP_OPEN | wxFLP_FILE_MUST_EXIST | wxFLP_USE_TEXTCTRL | wxFLP_SMALL);
    m_fpFirmware->SetInitialDirectory(StartingFolder(FileKind::Firmware));
    // Typing in the field changes the path at every key: only a file that
    // exists tells where firmware files are kept.
    m_fpFirmware->Bind(wxEVT_FILEPICKER_CHANGED, [](wxFileDirPickerEvent& event) {
        if (wxFileName::FileExists(event.GetPath()))
            RememberFolderOf(FileKind::Firmware, event.GetPath());
        event.Skip();
    });
    m_gaugeFirmware = new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, wxDefaultSize,
                                  wxGA_HORIZONTAL);
    m_gaugeFirmware->SetValue(0);
    m_btnFWStart = new wxButton(this, ID_FW_START, _("start"));
    m_btnFWCancel = new wxButton(this, ID_FW_CANCEL, _("cancel"));
    m_btnFWCancel->Disable();

    // A box sizer ignores alignment across an expanding item, so the caption
    // and picker only expand; a label centres its text in the taller cell.
    const int gap = FromDIP(kGap); // the same at any screen scaling
    const int border = FromDIP(kGroupBorder);
    auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
    fileRow->Add(fileCaption, 0, wxEXPAND | wxRIGHT, gap);
    fileRow->Add(m_fpFirmware, 1, wxEXPAND, 0);

    // Beside the buttons, what the update is doing; a fixed size keeps the
    // frequent changes of its text from re-laying out the page.
    m_lblFirmwareProgress = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                             wxDefaultSize, wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    buttonRow->Add(m_lblFirmwareProgress, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    buttonRow->Add(m_btnFWStart, 0, wxRIGHT, border);
    buttonRow->Add(m_btnFWCancel, 0);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->AddSpacer(gap);
    sizer->Add(fileRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap);
    sizer->Add(m_gaugeFirmware, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap);
    sizer->Add(buttonRow, 0, wxEXPAND | wxALL, gap);
    SetSizer(sizer);

    SetAccessibleName(m_fpFirmware, _("firmware file"));
    SetAccessibleName(m_gaugeFirmware, _("Firmware-Update"));

    FirmwareUpdateUser& user = *this;
    m_update = std::make_unique<FirmwareUpdate>(session, user);
}

FirmwarePanel::~FirmwarePanel() = default;

void FirmwarePanel::ShowConnected(bool connected)
{
    m_fwConnected = connected;
    ShowButtons();
}

// "start" while a device is there and no update runs; "cancel" from the start
// until it is pressed (after the closing answer too), connected or not.
void FirmwarePanel::ShowButtons()
{
    const bool idle = m_update->MayStart();
    m_fpFirmware->Enable(m_fwConnected);
    m_btnFWStart->Enable(m_fwConnected && idle);
    m_btnFWCancel->Enable(!idle);
}

void FirmwarePanel::OnFWUpdateStart(wxCommandEvent&)
{
    m_update->Start(m_fpFirmware->GetPath());
}

void FirmwarePanel::OnFWUpdateCancel(wxCommandEvent&)
{
    const wxString cancelled = m_update->Cancel();
    // The device is left with part of an image: the technician learns what
    // it now needs.
    if (!cancelled.empty())
        wxMessageBox(cancelled + "\n\n" + FirmwareIncompleteAdvice(), _("Firmware update"),
                     wxOK | wxICON_WARNING | wxCENTRE, this);
}

void FirmwarePanel::ShowHeader(const wxString& header)
{
    wxMessageBox(header, wxMessageBoxCaptionStr, wxOK | wxCENTRE);
}

// A header length that does not fit the file: the technician decides, with
// stopping as the answer Enter gives.
bool FirmwarePanel::SendDespiteWarning(const wxString& warning)
{
    wxMessageDialog question(this, warning + "\n\n" + _("Send this file to the device anyway?"),
                             _("Firmware update"),
                             wxOK | wxCANCEL | wxCANCEL_DEFAULT | wxICON_WARNING | wxCENTRE);
    question.SetOKCancelLabels(_("send anyway"), _("stop"));
    return question.ShowModal() == wxID_OK;
}

void FirmwarePanel::ShowProgress(const wxString& text)
{
    m_lblFirmwareProgress->SetLabel(text);
}

void FirmwarePanel::ShowGauge(int value, int range)
{
    if (m_gaugeFirmware->GetRange() != range)
        m_gaugeFirmware->SetRange(range);
    m_gaugeFirmware->SetValue(value);
}

void FirmwarePanel::StateChanged()
{
    ShowButtons();
}

void FirmwarePanel::Tell(const wxString& text, Tone tone)
{
    const long icon = tone == Tone::Error ? wxICON_ERROR
                      : tone == Tone::Warning ? wxICON_WARNING
                                              : wxICON_INFORMATION;
    wxMessageBox(text, _("Firmware update"), wxOK | icon | wxCENTRE, this);
}
