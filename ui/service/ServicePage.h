#pragma once

#include "device/DeviceLine.h"
#include "device/DeviceSession.h"
#include "link/Com.h"
#include "ui/controls/DevicePage.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

class FirmwarePanel;

// What the Service page holds besides the firmware update. Kept apart from
// the page's behaviour so that the window's tests reach it through one
// accessor (MembersOf).
struct ServicePageMembers
{
    bool m_serviceMode = false;
    wxStaticBox* m_grpHem = nullptr;
    wxStaticBox* m_grpJournal = nullptr;
    wxTextCtrl* m_txtHemSetpoint = nullptr;
    // Below the setpoint while it holds typing not sent: what to do with it.
    wxStaticText* m_lblHemNote = nullptr;
    wxString m_hemSetpointReported; // as the device last answered it
    // While false, the device's answer to the setpoint is confirmed once.
    bool m_hemSetpointQuiet = true;
    wxButton* m_btnClearJournal = nullptr;
};

// The Service page, in service mode: the HEM setpoint, clearing the device's
// whole journal and the firmware update. It is built in every mode, so that
// its lines always have a taker; only service mode puts it into the notebook.
class ServicePage : public wxPanel, public DevicePage, private ServicePageMembers
{
public:
    // Joins the notebook, in service mode only, before it builds its controls.
    ServicePage(wxBookCtrlBase* notebook, DeviceSession& session, bool serviceMode);

    // The HEM setpoint (HS), the journal cleared (JC) and the device's answer
    // to switching its reports (SQ), on which an open Service page reads the
    // setpoint back.
    std::vector<int> Keys() const override;
    void TakeLine(const DeviceLine& line) override;
    // The groups of the model that identified itself.
    void DeviceCame(DeviceType model, const wxString& identification, bool first) override;
    FirmwarePanel& Firmware() const { return *m_firmware; }
    // The setpoint and clearing the journal need a device and wait while the
    // firmware is updated (`otherWork`); the firmware update needs a device to
    // start, and can be cancelled without one. The page itself stays enabled.
    void AllowWork(bool connected, bool otherWork) override;
    void Relayout() override;

    friend ServicePageMembers& MembersOf(ServicePage& page);

    // Only the page on show takes the toolkit's idle pass (PageIdle.h).
    bool SendIdleEvents(wxIdleEvent& event) override;

private:
    void NameControls();
    bool IsShownPage() const;
    void OnSetHemSetpoint(wxCommandEvent& event);
    void OnHemSetpointTyped(wxCommandEvent& event);
    void MarkHemSetpoint(const wxString& reason);
    void HandleHemSetpoint(const DeviceLine& line);
    void HandleSquawkingAck();
    void OnClearJournalClick(wxCommandEvent& event);
    bool ClearJournalConfirmed();
    void HandleJournalCleared();

    Com& m_com;
    FirmwarePanel* m_firmware = nullptr;

    wxDECLARE_EVENT_TABLE();
};
