#pragma once

// Lets the window's tests reach the frame's own parts and, through each
// part's one accessor, the controls and state of its pages.
#include "ui/frame/frmOptions.h"
#include "ui/frame/NoticeBar.h"
#include "ui/journal/JournalIds.h"
#include "ui/journal/JournalPage.h"
#include "ui/service/FirmwarePanel.h"
#include "ui/service/ServiceIds.h"
#include "ui/service/ServicePage.h"
#include "ui/settings/SettingsIds.h"
#include "ui/settings/SettingsPage.h"

#include <chrono>

// The session's connection state and record, as the tests watch them change.
struct DeviceSessionTestAccess
{
    static bool& Identified(DeviceSession& session) { return session.m_identified; }
    static bool& ArmedCheckPending(DeviceSession& session) { return session.m_armedCheckPending; }
    static DeviceSettings& Reported(DeviceSession& session) { return session.m_reported; }
};

// The firmware panel's controls and the update it drives, as one.
struct FirmwareView
{
    wxFilePickerCtrl*& m_fpFirmware;
    wxButton*& m_btnFWStart;
    wxButton*& m_btnFWCancel;
    wxGauge*& m_gaugeFirmware;
    wxStaticText*& m_lblFirmwareProgress;
    wxFileInputStream*& m_fwStream;
    wxTimer*& m_fwTimer;
    wxTimer*& m_fwRestartTimer;
    wxTimer*& m_fwLongestRestartTimer;
    FirmwareTransfer& m_fwTransfer;

    static FirmwareView Of(FirmwarePanel& panel)
    {
        FirmwarePanelMembers& controls = MembersOf(panel);
        FirmwareUpdateMembers& update = MembersOf(panel.Operation());
        return FirmwareView{controls.m_fpFirmware,    controls.m_btnFWStart,    controls.m_btnFWCancel,
                            controls.m_gaugeFirmware, controls.m_lblFirmwareProgress,
                            update.m_fwStream,        update.m_fwTimer,         update.m_fwRestartTimer,
                            update.m_fwLongestRestartTimer, update.m_fwTransfer};
    }
};

struct frmOptionsTestAccess
{
    struct View
    {
        frmOptions& frame;
        Com*& m_com;
        wxTimer*& m_comTimer;
        wxNotebook*& m_notebook;
        wxTextCtrl*& m_txtDeviceId;
        NoticeBar*& m_connectionNotice;
        JournalPage*& m_pageJournal;
        SettingsPage*& m_pageSettings;
        ServicePage*& m_pageService;
        bool& m_identified;
        bool& m_armedWarningPending;
        DeviceSettings& m_deviceSettings;
        const SettingsLoad& m_settingsLoad;
        // What each part holds.
        SettingsPageMembers& settings;
        JournalPageMembers& journal;
        ServicePageMembers& service;
        FirmwareView firmware;
    };

    static View Of(frmOptions& f)
    {
        return View{f,
                    f.m_com,
                    f.m_comTimer,
                    f.m_notebook,
                    f.m_txtDeviceId,
                    f.m_connectionNotice,
                    f.m_pageJournal,
                    f.m_pageSettings,
                    f.m_pageService,
                    DeviceSessionTestAccess::Identified(*f.m_session),
                    DeviceSessionTestAccess::ArmedCheckPending(*f.m_session),
                    DeviceSessionTestAccess::Reported(*f.m_session),
                    f.m_settingsFiles->CurrentLoad(),
                    MembersOf(*f.m_pageSettings),
                    MembersOf(*f.m_pageJournal),
                    MembersOf(*f.m_pageService),
                    FirmwareView::Of(f.m_pageService->Firmware())};
    }

    // The window's status tick as if this much time had passed.
    static void StatusTickAfter(frmOptions& f, std::chrono::milliseconds elapsed)
    {
        f.StatusTick(RequestWatch::Clock::now() + elapsed);
    }
};
