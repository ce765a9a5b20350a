// The status line at the bottom of the window: the device, its firmware and
// its port while one is connected, and what became of the last write: sent,
// confirmed by the device, or left without an answer. Its tick runs while a
// write waits for its answer or a settings load for the device.
#include "ui/frmOptions.h"

#include "link/ModelNames.h"

namespace
{
constexpr int kProgressField = 0;
constexpr int kDeviceField = 1;
// Often enough that "not confirmed" shows within a fraction of a second of
// its three seconds.
constexpr int kStatusTickMs = 250;
} // namespace

void frmOptions::ShowDeviceOnStatusLine()
{
    wxString device;
    if (!m_com->IsOpen())
    {
        // Nothing the old device reported or was sent counts for the next one.
        m_deviceSettings.Forget();
        if (m_requestWatch.Latest())
        {
            m_requestWatch.Forget();
            SetStatusText(wxEmptyString, kProgressField);
        }
    }
    else if (m_deviceSettings.model != Com::DeviceNone)
    {
        const wxString port = m_com->PortName();
        device = port.empty()
                     ? wxString::Format(_("%s, firmware %s"), ModelName(m_deviceSettings.model),
                                        m_deviceSettings.firmware)
                     : wxString::Format(_("%s, firmware %s, port %s"),
                                        ModelName(m_deviceSettings.model),
                                        m_deviceSettings.firmware, port);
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
    if (const std::optional<RequestProgress> latest = m_requestWatch.Latest())
        SetStatusText(ProgressText(*latest), kProgressField);
}

void frmOptions::KeepTicking()
{
    if (!m_statusTimer->IsRunning())
        m_statusTimer->Start(kStatusTickMs, wxTIMER_CONTINUOUS);
}

void frmOptions::NoteRequestWritten(const WrittenRequest& request)
{
    m_requestWatch.OnWritten(request, RequestWatch::Clock::now());
    ShowRequestProgress();
    KeepTicking();
}

void frmOptions::NoteDeviceLine(const DeviceLine& line)
{
    if (line.key == RespID)
    {
        m_deviceSettings.TakeIdentification(m_com->GetDeviceType(), line.text);
        ShowDeviceOnStatusLine();
    }
    else
        m_deviceSettings.Take(line);
    if (m_requestWatch.OnAnswer(line.key, line.number))
        ShowRequestProgress();
}

void frmOptions::OnStatusTimer(wxTimerEvent&)
{
    StatusTick(RequestWatch::Clock::now());
}

void frmOptions::StatusTick(RequestWatch::Clock::time_point now)
{
    if (m_requestWatch.OnTick(now))
        ShowRequestProgress();
    // A settings file waits for the writes' answers and the device's reports.
    m_settingsFiles->Tick(now);
    if (!m_requestWatch.Waiting() && !m_settingsFiles->Busy())
        m_statusTimer->Stop();
}

void frmOptions::ShowTransferStatus(const wxString& text)
{
    SetStatusText(text, kProgressField);
}
