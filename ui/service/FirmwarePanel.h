#pragma once

#include "firmware/FirmwareUpdate.h"
#include "ui/controls/GroupBox.h"

#include <memory>
#include <wx/button.h>
#include <wx/filepicker.h>
#include <wx/gauge.h>
#include <wx/stattext.h>

class DeviceSession;

// The firmware panel's controls and what it knows of the device. Kept apart
// from the panel's behaviour so that the window's tests reach them through
// one accessor (MembersOf).
struct FirmwarePanelMembers
{
    wxFilePickerCtrl* m_fpFirmware = nullptr;
    wxButton* m_btnFWStart = nullptr;
    wxButton* m_btnFWCancel = nullptr;
    wxGauge* m_gaugeFirmware = nullptr;
    wxStaticText* m_lblFirmwareProgress = nullptr;
    bool m_fwConnected = false; // a device is connected and identified
};

// Loading new firmware into the device, on the Service page: the technician
// picks the file, starts and cancels; the session's firmware update does the
// rest and the panel shows it, in a gauge, a progress line and boxes.
class FirmwarePanel : public GroupBox, private FirmwareUpdateUser, private FirmwarePanelMembers
{
public:
    FirmwarePanel(wxWindow* page, DeviceSession& session);
    ~FirmwarePanel() override;

    // The update the panel drives, for the session to run beside its own work.
    FirmwareUpdate& Operation() { return *m_update; }
    // Whether a device is there to start an update for. "cancel" works
    // whatever the link does.
    void ShowConnected(bool connected);

    friend FirmwarePanelMembers& MembersOf(FirmwarePanel& panel);

private:
    void OnFWUpdateStart(wxCommandEvent& event);
    void OnFWUpdateCancel(wxCommandEvent& event);
    void ShowButtons();

    // What the update shows through the panel
    void ShowHeader(const wxString& header) override;
    bool SendDespiteWarning(const wxString& warning) override;
    void ShowProgress(const wxString& text) override;
    void ShowGauge(int value, int range) override;
    void StateChanged() override;
    void Tell(const wxString& text, Tone tone) override;

    std::unique_ptr<FirmwareUpdate> m_update;

    wxDECLARE_EVENT_TABLE();
};
