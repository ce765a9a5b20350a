#pragma once

#include "device/DeviceSession.h"
#include "settings/SettingSaves.h"
#include "settings/SettingsFileOperation.h"

#include <wx/arrstr.h>
#include <wx/window.h>

// What the settings files ask of the window they work in.
class SettingsFileHost
{
public:
    virtual ~SettingsFileHost() = default;
    virtual void ShowTransferStatus(const wxString& text) = 0;
    // Ticks (Tick) while the transfer waits for something.
    virtual void KeepTicking() = 0;
    // The editors whose typing was not sent to the device, by their captions.
    virtual wxArrayString TypingNotSent() const = 0;
};

// "Save settings..." and "Load settings..." in the window: the session's
// settings file operation, with the window's file dialogs, the comparison
// before a load, the status line and a box for each ending that needs one.
class SettingsFileTransfer : private SettingsFileUser
{
public:
    using Clock = SettingsFileOperation::Clock;

    SettingsFileTransfer(wxWindow* parent, SettingsFileHost& host, DeviceSession& session, SettingSaves& saves);

    void Save() { m_operation.Save(); }
    void Load() { m_operation.Load(); }
    void Tick(Clock::time_point now) { m_operation.Tick(now); }
    bool Busy() const { return m_operation.Busy(); }
    const SettingsLoad& CurrentLoad() const { return m_operation.CurrentLoad(); }
    // Runs beside the device session.
    SessionOperation& Operation() { return m_operation; }

private:
    std::optional<Source> FileToLoad() override;
    std::optional<wxString> WhereToSave(const DeviceSettings& reported) override;
    bool LoadConfirmed(const wxString& fileName, const SettingsLoadPlan& plan) override;
    void ShowProgress(const wxString& text) override { m_host.ShowTransferStatus(text); }
    void KeepTicking() override { m_host.KeepTicking(); }
    void Ended(const SettingsFileOutcome& outcome) override;
    void ShowLoadOutcome();
    // The ending's text on the status line and in a box; `later` after the
    // supervision tick that ended it, which goes on to open the next device.
    void Warn(const wxString& text, bool load, bool later);

    wxWindow* m_parent;
    SettingsFileHost& m_host;
    SettingsFileOperation m_operation;
};
