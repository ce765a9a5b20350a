#include "ui/service/FirmwarePanel.h"

#include "device/StatusDecoding.h"
#include "firmware/FirmwareAcknowledgement.h"
#include "firmware/FirmwareFile.h"
#include "link/ModelNames.h"
#include "link/ResponseKeys.h"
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
constexpr int kPacketTimeoutMs = 1000;
// The progress line changes a few times a second, not with every packet:
// a label's text change costs a relayout, and nobody reads faster.
constexpr auto kProgressInterval = std::chrono::milliseconds(250);

// A header length that does not fit the file: the technician decides, with
// stopping as the answer Enter gives.
bool SendDespiteWarning(wxWindow* parent, const wxString& warning)
{
    wxMessageDialog question(parent, warning + "\n\n" + _("Send this file to the device anyway?"),
                             _("Firmware update"),
                             wxOK | wxCANCEL | wxCANCEL_DEFAULT | wxICON_WARNING | wxCENTRE);
    question.SetOKCancelLabels(_("send anyway"), _("stop"));
    return question.ShowModal() == wxID_OK;
}
} // namespace

wxBEGIN_EVENT_TABLE(FirmwarePanel, GroupBox)
    EVT_BUTTON(ID_FW_START, FirmwarePanel::OnFWUpdateStart)
    EVT_BUTTON(ID_FW_CANCEL, FirmwarePanel::OnFWUpdateCancel)
    EVT_TIMER(ID_FW_TIMER, FirmwarePanel::OnFWUpdateTimeout)
    EVT_TIMER(ID_FW_RESTART_TIMER, FirmwarePanel::OnRestartTimeElapsed)
    EVT_TIMER(ID_FW_LONGEST_RESTART_TIMER, FirmwarePanel::OnLongestRestartElapsed)
wxEND_EVENT_TABLE()

FirmwarePanel::FirmwarePanel(wxWindow* page, Com& com)
    : GroupBox(page, _("Firmware-Update")), m_com(com)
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
    // Created here so that it exists, stopped, whenever the update handlers
    // run; they start it for each packet sent.
    m_fwTimer = new wxTimer(this, ID_FW_TIMER);
    m_fwRestartTimer = new wxTimer(this, ID_FW_RESTART_TIMER);
    m_fwLongestRestartTimer = new wxTimer(this, ID_FW_LONGEST_RESTART_TIMER);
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
}

FirmwarePanel::~FirmwarePanel()
{
    m_fwTimer->Stop();
    delete m_fwTimer;
    m_fwRestartTimer->Stop();
    delete m_fwRestartTimer;
    m_fwLongestRestartTimer->Stop();
    delete m_fwLongestRestartTimer;
    CloseFirmwareFile();
}

// A request of any other part between two packets would reach a device in the
// middle of taking firmware, and one during the restart a device that hears
// nothing: each waits, or is refused with a word, until both are over.
void FirmwarePanel::HoldOtherWrites()
{
    m_com.HoldOtherWrites(UpdateRunning() ||
                          m_fwRestart.GetState() == RestartWatch::State::Restarting);
}

// Whatever comes back is identified before anything else goes out: the
// writes stay held, and the identification is let through.
void FirmwarePanel::LinkLost()
{
    m_fwRestart.LinkWent();
    HoldOtherWrites();
    const FirmwareStep paused = m_fwTransfer.OnLinkLost();
    if (paused == FirmwareStep{})
        return; // paused already, or nothing running
    FWUpdateSend(paused);
    m_lblFirmwareProgress->SetLabel(
        FirmwarePausedText(m_fwTransfer.BytesAcknowledged(), m_fwTransfer.FileSize()));
}

void FirmwarePanel::ShowConnected(bool connected)
{
    m_fwConnected = connected;
    ShowButtons();
}

// "start" while a device is there and no update runs; "cancel" from the start
// until it is pressed (after the closing answer too), connected or not.
void FirmwarePanel::ShowButtons()
{
    const FirmwareTransfer::State state = m_fwTransfer.GetState();
    const bool idle = state == FirmwareTransfer::State::Idle || state == FirmwareTransfer::State::Stopped;
    m_fpFirmware->Enable(m_fwConnected);
    m_btnFWStart->Enable(m_fwConnected && idle);
    m_btnFWCancel->Enable(!idle);
}

void FirmwarePanel::OnRestartTimeElapsed(wxTimerEvent&)
{
    m_fwRestart.RestartBehind();
    HoldOtherWrites();
}

void FirmwarePanel::OnLongestRestartElapsed(wxTimerEvent&)
{
    if (const std::optional<RestartWatch::Ending> ending = m_fwRestart.LongestRestartPassed())
        ShowRestartEnding(*ending);
    HoldOtherWrites();
}

void FirmwarePanel::TakeLine(const DeviceLine& line)
{
    if (line.key == RespFW)
        HandleFirmwareAck(line.text);
    else if (line.key == RespFR)
        HandleFirmwareClosed();
}

// A paused update goes on with the model it was started for, and with no
// other; the device is back after an update when it identifies itself again.
void FirmwarePanel::DeviceIdentified(DeviceType model, const wxString& identification)
{
    m_versionRunning = FirmwareVersionIn(identification);
    if (m_fwTransfer.Paused())
    {
        FWUpdateSend(m_fwTransfer.OnDeviceBack(model == m_fwModel));
        if (m_fwTransfer.GetState() == FirmwareTransfer::State::Stopped)
            EndStoppedUpdate(model);
        else
            ShowFirmwareProgress(true);
    }
    const std::optional<RestartWatch::Ending> ending = m_fwRestart.Identified(m_versionRunning, identification);
    if (ending)
        ShowRestartEnding(*ending);
    HoldOtherWrites();
}

void FirmwarePanel::ShowRestartEnding(const RestartWatch::Ending& ending)
{
    m_lblFirmwareProgress->SetLabel(ending.text);
    if (!ending.final)
        return;
    m_fwRestartTimer->Stop();
    if (m_fwRestart.GetState() == RestartWatch::State::Idle)
        m_fwLongestRestartTimer->Stop();
    wxMessageBox(ending.text, _("Firmware update"),
                 wxOK | (ending.doubtful ? wxICON_WARNING : wxICON_INFORMATION) | wxCENTRE, this);
}

void FirmwarePanel::EndStoppedUpdate(DeviceType modelNow)
{
    const bool otherModel = m_fwTransfer.WhyStopped() == FirmwareTransfer::StopReason::OtherModel;
    const wxString why =
        otherModel ? FirmwareOtherModelText(ModelName(m_fwModel), ModelName(modelNow))
                   : FirmwareKeepsRefusingText(m_fwTransfer.PacketAddress(), FirmwareTransfer::kMostRefusals);
    m_fwTimer->Stop();
    CloseFirmwareFile();
    HoldOtherWrites();
    ShowButtons();
    m_lblFirmwareProgress->SetLabel(why);
    wxMessageBox(otherModel ? why : why + "\n\n" + FirmwareIncompleteAdvice(), _("Firmware update"),
                 wxOK | wxICON_WARNING | wxCENTRE, this);
}

void FirmwarePanel::OnFWUpdateStart(wxCommandEvent&)
{
    if (m_fwTransfer.GetState() != FirmwareTransfer::State::Idle &&
        m_fwTransfer.GetState() != FirmwareTransfer::State::Stopped)
        return;
    CloseFirmwareFile();
    const wxString path = m_fpFirmware->GetPath();
    FirmwareFile file = OpenFirmwareFile(path);
    if (!file.problem.empty())
    {
        wxMessageBox(file.problem, _("Firmware update"), wxOK | wxICON_ERROR | wxCENTRE, this);
        return;
    }
    wxMessageBox(file.header.Text(), wxMessageBoxCaptionStr, wxOK | wxCENTRE);
    const wxString warning = HeaderLengthWarning(path, file);
    if (!warning.empty() && !SendDespiteWarning(this, warning))
        return;
    m_fwStream = file.stream.release();
    m_fwPath = path;

    // The gauge follows the file, whatever the header claims its length is.
    m_fwGaugeScale = FirmwareGaugeScale::For(file.size);
    m_gaugeFirmware->SetRange(m_fwGaugeScale.range);
    m_gaugeFirmware->SetValue(0);
    m_fwStartedAt = std::chrono::steady_clock::now();
    m_fwProgressShownAt = {};
    // The ending of an update before is no longer of interest.
    m_fwRestartTimer->Stop();
    m_fwLongestRestartTimer->Stop();
    m_fwRestart.Forget();
    m_fwVersionBefore = m_versionRunning;
    m_fwModel = m_com.GetDeviceType();
    FWUpdateSend(m_fwTransfer.Start(file.size));
    ShowButtons();
    HoldOtherWrites();
}

void FirmwarePanel::OnFWUpdateCancel(wxCommandEvent&)
{
    const wxString cancelled = StopUpdate();
    // The device is left with part of an image: the technician learns what
    // it now needs.
    if (!cancelled.empty())
        wxMessageBox(cancelled + "\n\n" + FirmwareIncompleteAdvice(), _("Firmware update"),
                     wxOK | wxICON_WARNING | wxCENTRE, this);
}

wxString FirmwarePanel::StopUpdate()
{
    const bool running = UpdateRunning();
    const std::uint64_t acknowledged = m_fwTransfer.BytesAcknowledged();
    FWUpdateSend(m_fwTransfer.OnCancel());
    HoldOtherWrites();
    CloseFirmwareFile();
    ShowButtons();
    if (!running)
        return wxString();
    const wxString cancelled = FirmwareCancelledText(acknowledged, m_fwTransfer.FileSize());
    m_lblFirmwareProgress->SetLabel(cancelled);
    return cancelled;
}

void FirmwarePanel::OnFWUpdateTimeout(wxTimerEvent&)
{
    m_fwTimer->Stop();
    FWUpdateSend(m_fwTransfer.OnTimeout());
}

void FirmwarePanel::HandleFirmwareAck(const wxString& value)
{
    FWUpdateSend(m_fwTransfer.OnAcknowledgement(ReadFirmwareAcknowledgement(value)));
    if (m_fwTransfer.GetState() == FirmwareTransfer::State::Stopped && m_fwStream)
        EndStoppedUpdate(m_com.GetDeviceType());
}

void FirmwarePanel::HandleFirmwareClosed()
{
    const bool wasClosing = m_fwTransfer.GetState() == FirmwareTransfer::State::Closing;
    FWUpdateSend(m_fwTransfer.OnClosingAnswer());
    if (!wasClosing)
        return;
    m_lblFirmwareProgress->SetLabel(
        FirmwareFinishedText(m_fwTransfer.FileSize(), m_fwTransfer.Repeats()));
    // The device restarts with its new firmware; once that is behind it, the
    // supervision tick asks who it is until it says, even where the bridge
    // stays connected through the restart.
    m_fwRestart.Closed(m_fwVersionBefore);
    m_fwRestartTimer->StartOnce(static_cast<int>(RestartWatch::kRestartTime.count()));
    m_fwLongestRestartTimer->StartOnce(static_cast<int>(RestartWatch::kLongestRestart.count()));
    HoldOtherWrites();
}

void FirmwarePanel::FWUpdateSend(const FirmwareStep& step)
{
    switch (step.send)
    {
    case FirmwareStep::Send::Packet:
    {
        unsigned char bytes[FirmwareTransfer::kPacketBytes];
        if (!ReadFirmwarePacket(step, bytes))
            return;
        // Not checked: a packet that could not be written is repeated by the time-out.
        m_com.CommandSendFWPkt(static_cast<short>(step.Address()), bytes,
                                static_cast<int>(step.length));
        m_gaugeFirmware->SetValue(m_fwGaugeScale.ValueFor(step.offset + step.length));
        break;
    }
    case FirmwareStep::Send::ClosingRequest:
        m_com.CommandReset();
        break;
    case FirmwareStep::Send::Nothing:
        break;
    }
    if (step.timer == FirmwareStep::Timer::Start)
        m_fwTimer->StartOnce(kPacketTimeoutMs);
    else if (step.timer == FirmwareStep::Timer::Stop)
        m_fwTimer->Stop();
    if (step.send != FirmwareStep::Send::Nothing)
        ShowFirmwareProgress(step.send == FirmwareStep::Send::ClosingRequest);
}

// The file was whole when the update started; if it shrank since, the update
// stops rather than send something other than the file.
bool FirmwarePanel::ReadFirmwarePacket(const FirmwareStep& step, unsigned char* bytes)
{
    if (m_fwStream && m_fwStream->SeekI(static_cast<wxFileOffset>(step.offset)) != wxInvalidOffset)
    {
        m_fwStream->Read(bytes, step.length);
        if (m_fwStream->LastRead() == step.length)
            return true;
    }
    const wxString path = m_fwPath;
    StopUpdate();
    wxMessageBox(wxString::Format(_("The firmware file \"%s\" could not be read any more. "
                                    "The update was stopped."),
                                  path) +
                     "\n\n" + FirmwareIncompleteAdvice(),
                 _("Firmware update"), wxOK | wxICON_ERROR | wxCENTRE, this);
    return false;
}

void FirmwarePanel::ShowFirmwareProgress(bool now)
{
    const auto time = std::chrono::steady_clock::now();
    if (!now && time - m_fwProgressShownAt < kProgressInterval)
        return;
    m_fwProgressShownAt = time;
    const std::chrono::duration<double> elapsed = time - m_fwStartedAt;
    m_lblFirmwareProgress->SetLabel(FirmwareProgressText(m_fwTransfer.BytesAcknowledged(),
                                                         m_fwTransfer.FileSize(),
                                                         elapsed.count(), m_fwTransfer.Repeats()));
}

void FirmwarePanel::CloseFirmwareFile()
{
    delete m_fwStream;
    m_fwStream = nullptr;
}
