#include "ui/service/ServicePage.h"

#include "link/ResponseKeys.h"
#include "ui/controls/AccessibleName.h"
#include "ui/controls/FieldMark.h"
#include "ui/controls/GroupBox.h"
#include "ui/controls/Images.h"
#include "ui/controls/LayoutTree.h"
#include "ui/controls/PageIdle.h"
#include "ui/service/FirmwarePanel.h"
#include "ui/service/ServiceIds.h"

#include <algorithm>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

// The Service page: HEM setpoint, clearing the device's journal and the
// firmware update.

namespace
{
constexpr int kGap = 9;
constexpr int kGroupBorder = 6;

wxStaticBox* BuildHemGroup(wxWindow* page, wxTextCtrl*& setpoint, wxStaticText*& note)
{
    auto* box = new GroupBox(page, _("HEM"));
    wxStaticText* caption = new wxStaticText(box, wxID_ANY, _("setpoint: "));
    // Sent on Enter only: there is no save button.
    setpoint = new wxTextCtrl(box, ID_HEM_SETPOINT, wxEmptyString, wxDefaultPosition,
                              wxDefaultSize, wxTE_PROCESS_ENTER);
    note = new wxStaticText(box, wxID_ANY, wxEmptyString);
    note->Hide();

    const int gap = box->FromDIP(kGap); // the same at any screen scaling
    auto* grid = new wxFlexGridSizer(2, gap, gap);
    grid->AddGrowableCol(1, 1);
    grid->Add(gap, gap);
    grid->Add(gap, gap);
    grid->Add(caption, 0, wxEXPAND | wxALL, gap);
    grid->Add(setpoint, 1, wxEXPAND | wxALL, gap);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 0, wxEXPAND);
    sizer->Add(note, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, gap);
    box->SetSizer(sizer);
    return box;
}

wxStaticBox* BuildJournalGroup(wxWindow* page, wxButton*& clear)
{
    auto* box = new GroupBox(page, _("Journal"));
    clear = new wxButton(box, ID_CLEAR_JOURNAL, _("clear"));

    const int gap = box->FromDIP(kGap);
    auto* sizer = new wxFlexGridSizer(1, gap, gap);
    sizer->AddGrowableCol(0, 1);
    sizer->Add(gap, gap);
    sizer->Add(clear, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, gap);
    box->SetSizer(sizer);
    return box;
}
} // namespace

wxBEGIN_EVENT_TABLE(ServicePage, wxPanel)
    EVT_TEXT_ENTER(ID_HEM_SETPOINT, ServicePage::OnSetHemSetpoint)
    EVT_TEXT(ID_HEM_SETPOINT, ServicePage::OnHemSetpointTyped)
    EVT_BUTTON(ID_CLEAR_JOURNAL, ServicePage::OnClearJournalClick)
wxEND_EVENT_TABLE()

ServicePage::ServicePage(wxBookCtrlBase* notebook, DeviceSession& session, bool serviceMode)
    : wxPanel(notebook), m_com(session.Link())
{
    m_serviceMode = serviceMode;
    if (serviceMode)
        notebook->AddPage(this, _("Service"), false);
    else
        Hide();
    m_grpHem = BuildHemGroup(this, m_txtHemSetpoint, m_lblHemNote);
    m_grpJournal = BuildJournalGroup(this, m_btnClearJournal);
    m_firmware = new FirmwarePanel(this, session);

    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    const int border = FromDIP(kGroupBorder);
    pageSizer->Add(m_grpHem, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, border);
    pageSizer->Add(m_grpJournal, 0, wxEXPAND | wxALL, border);
    pageSizer->Add(m_firmware, 0, wxEXPAND | wxALL, border);
    pageSizer->AddStretchSpacer(1);
    SetSizer(pageSizer);
    pageSizer->SetSizeHints(this);
    NameControls();
}

void ServicePage::NameControls()
{
    SetAccessibleName(m_txtHemSetpoint, _("setpoint"));
    SetAccessibleName(m_btnClearJournal, _("clear journal"));
}

void ServicePage::TakeLine(const DeviceLine& line)
{
    switch (line.key)
    {
    case RespHS: HandleHemSetpoint(line); break;
    case RespJC: HandleJournalCleared(); break;
    case RespSQ: HandleSquawkingAck(); break;
    default: break;
    }
}

void ServicePage::DeviceCame(DeviceType model, const wxString&, bool)
{
    if (model == Com::DevicePellomarix || model == Com::DevicePellomarixXL ||
        model == Com::DeviceStornavelquin)
        m_grpHem->Show(model != Com::DeviceStornavelquin);
}

std::vector<int> ServicePage::Keys() const
{
    return {RespHS, RespJC, RespSQ};
}

void ServicePage::Relayout()
{
    LayoutTree(this);
    Refresh();
}

void ServicePage::AllowWork(bool connected, bool otherWork)
{
    m_grpHem->Enable(otherWork);
    m_grpJournal->Enable(otherWork);
    m_firmware->ShowConnected(connected);
}

bool ServicePage::IsShownPage() const
{
    const auto* notebook = dynamic_cast<const wxBookCtrlBase*>(GetParent());
    return notebook && notebook->GetCurrentPage() == this;
}

// Opening the Service page switches the device's reports off; its answer
// reads the HEM setpoint back, without announcing it.
void ServicePage::HandleSquawkingAck()
{
    if (!IsShownPage())
        return;
    m_hemSetpointQuiet = true;
    m_com.RequestSetPoint();
}

void ServicePage::OnSetHemSetpoint(wxCommandEvent&)
{
    m_hemSetpointQuiet = false; // the device's answer is confirmed once
    long setpoint = 0;
    if (!m_txtHemSetpoint->GetValue().ToLong(&setpoint, 10))
        return MarkHemSetpoint(_("Not sent: the setpoint is a whole number."));
    if (m_com.CommandSetHemSetpiont(setpoint))
        MarkHemSetpoint(wxEmptyString); // the status line follows the answer
}

// Typing goes out on Enter only. Until then the field says so: a value typed
// and left would otherwise pass for the device's, below an older "saved".
void ServicePage::OnHemSetpointTyped(wxCommandEvent&)
{
    MarkHemSetpoint(m_txtHemSetpoint->GetValue() == m_hemSetpointReported
                        ? wxString()
                        : _("Not sent: press Enter to send this setpoint to the device."));
}

void ServicePage::MarkHemSetpoint(const wxString& reason)
{
    MarkField(m_txtHemSetpoint, reason);
    if (ShowMarkedReasons(m_lblHemNote, {m_txtHemSetpoint}))
        Layout();
}

void ServicePage::HandleHemSetpoint(const DeviceLine& line)
{
    if (!m_serviceMode)
        return;
    if (line.number)
    {
        const long setpoint = static_cast<long>(*line.number);
        if (!m_hemSetpointQuiet)
            wxMessageBox(wxString::Format(_("HEM setpoint set to %ld"), setpoint),
                         wxMessageBoxCaptionStr, wxOK | wxCENTRE);
        m_hemSetpointReported = wxString::Format("%ld", setpoint);
        m_txtHemSetpoint->ChangeValue(m_hemSetpointReported);
        MarkHemSetpoint(wxEmptyString);
    }
    m_hemSetpointQuiet = true;
}

// Erasing the device's journal cannot be undone, so the technician is asked
// first, with cancel as the answer Enter gives.
bool ServicePage::ClearJournalConfirmed()
{
    wxMessageDialog question(
        this,
        _("The device's whole journal will be erased. It cannot be restored afterwards.\n\n"
          "Save the journal on the Journal page first if it may still be needed."),
        _("Clear the device's journal?"), wxOK | wxCANCEL | wxCANCEL_DEFAULT | wxICON_WARNING | wxCENTRE);
    question.SetOKCancelLabels(_("clear"), _("cancel"));
    return question.ShowModal() == wxID_OK;
}

void ServicePage::OnClearJournalClick(wxCommandEvent&)
{
    if (!ClearJournalConfirmed())
        return;
    m_com.CommandClearJournal();
    // The check mark returns only with the device's answer. The toolkit
    // cannot take an image off a GTK button cleanly, so a clear one of the
    // same size stands in; the button keeps its width, too.
    wxImage clear(16, 16);
    clear.InitAlpha();
    std::fill(clear.GetAlpha(), clear.GetAlpha() + 16 * 16, wxIMAGE_ALPHA_TRANSPARENT);
    m_btnClearJournal->SetBitmap(ScaledBundle(clear));
    m_btnClearJournal->SetBitmapPosition(wxLEFT);
}

void ServicePage::HandleJournalCleared()
{
    if (!m_serviceMode)
        return;
    m_btnClearJournal->SetBitmap(ScaledBundle(wxImage(dialog_accept_xpm)));
    m_btnClearJournal->SetBitmapPosition(wxRIGHT);
    // The mark widens the button; laid out at its old width, the button
    // would crowd a caption longer than the short English one.
    m_btnClearJournal->GetParent()->Layout();
}

bool ServicePage::SendIdleEvents(wxIdleEvent& event)
{
    return PageTakesIdlePass(*this) && wxPanel::SendIdleEvents(event);
}
