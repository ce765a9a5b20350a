// The status line at the bottom of the window: the device, its firmware and
// its port while one is connected, and what became of the last write: sent,
// confirmed by the device, or left without an answer. Its tick runs while a
// write waits for its answer or a settings load for the device.
#include "ui/frame/frmOptions.h"

#include "link/ModelNames.h"
#include "ui/settings/SettingsPage.h"

namespace
{
constexpr int kProgressField = 0;
constexpr int kDeviceField = 1;
// Often enough that "not confirmed" shows within a fraction of a second of
// its three seconds.
constexpr int kStatusTickMs = 250;
} // namespace

// Nothing the old device reported or was sent counts for the next one: the
// session forgets its record and its writes once the window has let go of
// them.
void frmOptions::LinkDown()
{
    m_optionChanges.Forget();
    if (m_session->Writes().Latest())
        SetStatusText(wxEmptyString, kProgressField);
    ShowDeviceOnStatusLine();
}

void frmOptions::ShowDeviceOnStatusLine()
{
    wxString device;
    const DeviceSettings& reported = m_session->Reported();
    if (m_com->IsOpen() && reported.model != Com::DeviceNone)
    {
        const wxString port = m_com->PortName();
        device = port.empty()
                     ? wxString::Format(_("%s, firmware %s"), ModelName(reported.model), reported.firmware)
                     : wxString::Format(_("%s, firmware %s, port %s"), ModelName(reported.model),
                                        reported.firmware, port);
    }
    wxStatusBar* statusBar = GetStatusBar();
    if (statusBar->GetStatusText(kDeviceField) == device)
        return;
    // The device's field as wide as its text, the write's field takes the rest.
    const int widths[] = {-1, device.empty() ? 0 : statusBar->GetTextExtent(device).GetWidth() + FromDIP(24)};
    statusBar->SetStatusWidths(2, widths);
    SetStatusText(device, kDeviceField);
}

void frmOptions::ShowRequestProgress()
{
    const std::optional<RequestProgress> latest = m_session->Writes().Latest();
    if (!latest)
        return;
    // A load's saves go out with the file's values, not the page's: its
    // outcome says what to do. The page's editors are offered their buttons
    // again, so that "Save again, or cancel" can be done.
    const ProgressReader reader = m_settingsFiles->Busy() ? ProgressReader::Load : ProgressReader::Controls;
    SetStatusText(ProgressText(*latest, reader, m_optionChanges.LastWritten()), kProgressField);
    if (latest->state == RequestProgress::NotConfirmed && reader == ProgressReader::Controls)
        m_pageSettings->OfferSaveAgain(latest->kind);
}

void frmOptions::KeepTicking()
{
    if (!m_statusTimer->IsRunning())
        m_statusTimer->Start(kStatusTickMs, wxTIMER_CONTINUOUS);
}

// The status line names what a configuration write changes, by the options
// that differ from what the device last had.
void frmOptions::WriteSent(const WrittenRequest& request)
{
    m_optionChanges.Sent(request, m_session->Reported());
    KeepTicking();
}

void frmOptions::WriteProgressed()
{
    ShowRequestProgress();
}

void frmOptions::LineNoted(const DeviceLine& line)
{
    if (line.key == RespID)
        ShowDeviceOnStatusLine();
    m_optionChanges.Noted(line, m_session->Reported().model);
}

void frmOptions::OnStatusTimer(wxTimerEvent&)
{
    StatusTick(RequestWatch::Clock::now());
}

void frmOptions::StatusTick(RequestWatch::Clock::time_point now)
{
    m_session->TickWrites(now);
    // A settings file waits for the writes' answers and the device's reports.
    m_settingsFiles->Tick(now);
    if (!m_session->Writes().Waiting() && !m_settingsFiles->Busy())
        m_statusTimer->Stop();
}

void frmOptions::ShowTransferStatus(const wxString& text)
{
    SetStatusText(text, kProgressField);
}
