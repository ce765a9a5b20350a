#pragma once

#include "device/DeviceLine.h"
#include "device/DeviceSettings.h"
#include "device/RequestWatch.h"
#include "device/SessionOperation.h"
#include "link/Com.h"
#include "settings/SettingsLoad.h"
#include "settings/SettingsLoadPlan.h"

#include <wx/arrstr.h>
#include <wx/window.h>

class SettingSaves;

// What the settings files ask of the window they work in.
class SettingsFileHost
{
public:
    virtual ~SettingsFileHost() = default;
    // The device's reports, whatever page is shown, while a save or a load
    // needs them; back as the page shown needs them afterwards.
    virtual void WantReports(bool wanted) = 0;
    virtual void ShowTransferStatus(const wxString& text) = 0;
    // Ticks (Tick) while the transfer waits for something.
    virtual void KeepTicking() = 0;
    // The editors whose typing was not sent to the device, by their captions.
    virtual wxArrayString TypingNotSent() const = 0;
};

// "Save settings..." and "Load settings...", from whatever page is shown:
// the settings the device reports, to a file; a file checked against the
// device, compared with what it reports, and what differs sent through the
// one save path with the file's values, then the device's reports compared
// with the file. Both need every setting reported: until the device has
// reported them (after a connection, an unplug or a firmware update it has
// not), they wait for its reports, for as long as a reporting device takes to
// repeat every setting, and say so. Each belongs to the device it was started
// for: when that one goes away, it ends, says so and sends nothing more.
class SettingsFileTransfer : public SessionOperation
{
public:
    using Clock = RequestWatch::Clock;
    static constexpr Clock::duration kReportPatience = SettingsLoad::kReportPatience;

    SettingsFileTransfer(wxWindow* parent, SettingsFileHost& host, Com& com, SettingSaves& saves,
                         const DeviceSettings& reported, const RequestWatch& watch);

    void Save();
    void Load();
    // Every line from the device, after the record of its settings took it.
    void TakeLine(const DeviceLine& line) override;
    void Tick(Clock::time_point now);
    // The link to the device was found lost: whatever waits for the device or
    // goes to it ends here, before another device can be opened.
    void LinkLost() override;
    // Waiting for the device's reports or loading a file.
    bool Busy() const { return m_awaiting != Awaiting::Nothing || m_load.Running(); }
    const SettingsLoad& CurrentLoad() const { return m_load; }

private:
    enum class Awaiting
    {
        Nothing,
        ReportsToSave,
        ReportsToLoad
    };
    void AwaitReports(Awaiting purpose);
    void ReportsComplete(Awaiting purpose);
    void GiveUpWaiting();
    // What waits for the device or goes to it ends with this text on the
    // status line and in a box.
    void EndWithWarning(const wxString& text, const wxString& title);
    void EndForLostDevice(Awaiting purpose);
    void SaveToFile();
    void CompareAndLoad();
    void Step(SettingsLoad::Action action);
    void ShowOutcome();
    void Done();

    wxWindow* m_parent;
    SettingsFileHost& m_host;
    Com& m_com;
    SettingSaves& m_saves;
    const DeviceSettings& m_reported;
    const RequestWatch& m_watch;
    Awaiting m_awaiting = Awaiting::Nothing;
    Clock::time_point m_reportsDeadline{};
    SettingsLoad m_load;
    DeviceSettings m_file; // the file chosen
    wxString m_fileName;
    SettingsLoadPlan m_plan; // what loading it does
    // Counts the links lost: a dialog's answer, or reports that completed
    // before the link went, still belong to the device only while it stays.
    unsigned m_linksLost = 0;
};
