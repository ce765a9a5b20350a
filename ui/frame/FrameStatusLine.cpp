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

void frmOptions::ShowDeviceOnStatusLine()
{
    wxString device;
    if (!m_com->IsOpen())
    {
        // Nothing the old device reported or was sent counts for the next one.
        m_deviceSettings.Forget();
        m_optionChanges.Forget();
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
    const std::optional<RequestProgress> latest = m_requestWatch.Latest();
    if (!latest)
        return;
    // A load's saves go out with the file's values, not the page's: its
    // outcome says what to do. The page's editors are offered their buttons
    // again, so that "Save again, or cancel" can be done.
    const ProgressReader reader = m_settingsFiles->Busy() ? ProgressReader::Load : ProgressReader::Controls;
    SetStatusText(ProgressText(*latest, reader, m_optionsChanged), kProgressField);
    if (latest->state == RequestProgress::NotConfirmed && reader == ProgressReader::Controls)
        m_pageSettings->OfferSaveAgain(latest->kind);
}

void frmOptions::KeepTicking()
{
    if (!m_statusTimer->IsRunning())
        m_statusTimer->Start(kStatusTickMs, wxTIMER_CONTINUOUS);
}

void frmOptions::NoteRequestWritten(const WrittenRequest& request)
{
    if (request.kind == RequestKind::Configuration && request.word)
        m_optionsChanged = m_optionChanges.Written(
            m_deviceSettings.model,
            static_cast<int>(m_deviceSettings.values[SettingOperatingMode].value_or(0)), *request.word);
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
    if (line.key == RespRC && line.number)
        m_optionChanges.Reported(m_deviceSettings.model, *line.number);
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
