#pragma once

// Lets GUI tests read and drive the window's controls and state. The list of
// members follows ui/frmOptions.h; a member missing here fails to compile.
#include "ui/frmOptions.h"

struct frmOptionsTestAccess
{
    struct View
    {
        frmOptions& frame;
        decltype(frmOptions::m_com)& m_com;
        decltype(frmOptions::m_grpInputs)& m_grpInputs;
        decltype(frmOptions::m_txtDeviceId)& m_txtDeviceId;
        decltype(frmOptions::m_notebook)& m_notebook;
        decltype(frmOptions::m_pageJournal)& m_pageJournal;
        decltype(frmOptions::m_pageSettings)& m_pageSettings;
        decltype(frmOptions::m_settingsContent)& m_settingsContent;
        decltype(frmOptions::m_pageService)& m_pageService;
        decltype(frmOptions::m_dvJournal)& m_dvJournal;
        decltype(frmOptions::m_journal)& m_journal;
        decltype(frmOptions::m_gaugeJournal)& m_gaugeJournal;
        decltype(frmOptions::m_inputCtrl1)& m_inputCtrl1;
        decltype(frmOptions::m_inputCtrl2)& m_inputCtrl2;
        decltype(frmOptions::m_inputCtrl3)& m_inputCtrl3;
        decltype(frmOptions::m_inputCtrl4)& m_inputCtrl4;
        decltype(frmOptions::m_inputCtrl5)& m_inputCtrl5;
        decltype(frmOptions::m_inputCtrl6)& m_inputCtrl6;
        decltype(frmOptions::m_inputSabotage1)& m_inputSabotage1;
        decltype(frmOptions::m_inputSabotage2)& m_inputSabotage2;
        decltype(frmOptions::m_chkDisarmStopsFog)& m_chkDisarmStopsFog;
        decltype(frmOptions::m_tglInputAnd)& m_tglInputAnd;
        decltype(frmOptions::m_chkOutputState1)& m_chkOutputState1;
        decltype(frmOptions::m_chkOutputState2)& m_chkOutputState2;
        decltype(frmOptions::m_chkOutputState3)& m_chkOutputState3;
        decltype(frmOptions::m_chkOutputState4)& m_chkOutputState4;
        decltype(frmOptions::m_lblOutput1)& m_lblOutput1;
        decltype(frmOptions::m_lblOutput2)& m_lblOutput2;
        decltype(frmOptions::m_lblOutput3)& m_lblOutput3;
        decltype(frmOptions::m_lblOutput4)& m_lblOutput4;
        decltype(frmOptions::m_chkOutputTest1)& m_chkOutputTest1;
        decltype(frmOptions::m_chkOutputTest2)& m_chkOutputTest2;
        decltype(frmOptions::m_chkOutputTest3)& m_chkOutputTest3;
        decltype(frmOptions::m_chkOutputTest4)& m_chkOutputTest4;
        decltype(frmOptions::m_lblOutputTest1)& m_lblOutputTest1;
        decltype(frmOptions::m_lblOutputTest2)& m_lblOutputTest2;
        decltype(frmOptions::m_lblOutputTest3)& m_lblOutputTest3;
        decltype(frmOptions::m_lblOutputTest4)& m_lblOutputTest4;
        decltype(frmOptions::m_chkOutputEnable1)& m_chkOutputEnable1;
        decltype(frmOptions::m_chkOutputEnable2)& m_chkOutputEnable2;
        decltype(frmOptions::m_chkOutputEnable3)& m_chkOutputEnable3;
        decltype(frmOptions::m_chkOutputEnable4)& m_chkOutputEnable4;
        decltype(frmOptions::m_lblOutputEnable1)& m_lblOutputEnable1;
        decltype(frmOptions::m_lblOutputEnable2)& m_lblOutputEnable2;
        decltype(frmOptions::m_lblOutputEnable3)& m_lblOutputEnable3;
        decltype(frmOptions::m_lblOutputEnable4)& m_lblOutputEnable4;
        decltype(frmOptions::m_chkOutput3Invert)& m_chkOutput3Invert;
        decltype(frmOptions::m_lblOutput3Invert)& m_lblOutput3Invert;
        decltype(frmOptions::m_txtFaults)& m_txtFaults;
        decltype(frmOptions::m_btnResetError)& m_btnResetError;
        decltype(frmOptions::m_cmbMode)& m_cmbMode;
        decltype(frmOptions::m_modeDropDownOpen)& m_modeDropDownOpen;
        decltype(frmOptions::m_grpDateTime)& m_grpDateTime;
        decltype(frmOptions::m_dateTimeEdited)& m_dateTimeEdited;
        decltype(frmOptions::m_deviceDateTime)& m_deviceDateTime;
        decltype(frmOptions::m_txtDate)& m_txtDate;
        decltype(frmOptions::m_txtTime)& m_txtTime;
        decltype(frmOptions::m_btnSetDateTime)& m_btnSetDateTime;
        decltype(frmOptions::m_comTimer)& m_comTimer;
        decltype(frmOptions::m_grpRadio)& m_grpRadio;
        decltype(frmOptions::m_chkRadioInstalled)& m_chkRadioInstalled;
        decltype(frmOptions::m_chkRadioStopsFog)& m_chkRadioStopsFog;
        decltype(frmOptions::m_chkRtcInstalled)& m_chkRtcInstalled;
        decltype(frmOptions::m_chkLevelWhenArmed)& m_chkLevelWhenArmed;
        decltype(frmOptions::m_tglTestButton)& m_tglTestButton;
        decltype(frmOptions::m_grpBattery)& m_grpBattery;
        decltype(frmOptions::m_txtBatteryVoltage)& m_txtBatteryVoltage;
        decltype(frmOptions::m_rbBatteryDisabled)& m_rbBatteryDisabled;
        decltype(frmOptions::m_lblBatteryDisabled)& m_lblBatteryDisabled;
        decltype(frmOptions::m_rbBatteryDaily)& m_rbBatteryDaily;
        decltype(frmOptions::m_lblBatteryDaily)& m_lblBatteryDaily;
        decltype(frmOptions::m_rbBatteryWeekly)& m_rbBatteryWeekly;
        decltype(frmOptions::m_lblBatteryWeekly)& m_lblBatteryWeekly;
        decltype(frmOptions::m_rbBatteryMonthly)& m_rbBatteryMonthly;
        decltype(frmOptions::m_lblBatteryMonthly)& m_lblBatteryMonthly;
        decltype(frmOptions::m_rbBatteryArmed)& m_rbBatteryArmed;
        decltype(frmOptions::m_lblBatteryArmed)& m_lblBatteryArmed;
        decltype(frmOptions::m_cmbBatteryHour)& m_cmbBatteryHour;
        decltype(frmOptions::m_batteryHourDropDownOpen)& m_batteryHourDropDownOpen;
        decltype(frmOptions::m_cmbBatteryWeekDay)& m_cmbBatteryWeekDay;
        decltype(frmOptions::m_batteryWeekDayDropDownOpen)& m_batteryWeekDayDropDownOpen;
        decltype(frmOptions::m_cmbBatteryDay)& m_cmbBatteryDay;
        decltype(frmOptions::m_batteryDayDropDownOpen)& m_batteryDayDropDownOpen;
        decltype(frmOptions::m_bmpBatteryWarning)& m_bmpBatteryWarning;
        decltype(frmOptions::m_lblBatteryNote)& m_lblBatteryNote;
        decltype(frmOptions::m_btnBatteryManualTest)& m_btnBatteryManualTest;
        decltype(frmOptions::m_grpLevel)& m_grpLevel;
        decltype(frmOptions::m_txtThreshold)& m_txtThreshold;
        decltype(frmOptions::m_lblThreshold)& m_lblThreshold;
        decltype(frmOptions::m_txtLevelActual)& m_txtLevelActual;
        decltype(frmOptions::m_lblLevelActual)& m_lblLevelActual;
        decltype(frmOptions::m_gaugeLevel)& m_gaugeLevel;
        decltype(frmOptions::m_thresholdEdited)& m_thresholdEdited;
        decltype(frmOptions::m_btnThresholdSave)& m_btnThresholdSave;
        decltype(frmOptions::m_btnThresholdCancel)& m_btnThresholdCancel;
        decltype(frmOptions::m_lblThresholdNote)& m_lblThresholdNote;
        decltype(frmOptions::m_thresholdValue)& m_thresholdValue;
        decltype(frmOptions::m_delayArmedTrigger)& m_delayArmedTrigger;
        decltype(frmOptions::m_delayTriggerFog)& m_delayTriggerFog;
        decltype(frmOptions::m_delayEdited)& m_delayEdited;
        decltype(frmOptions::m_txtDelayArmedTrigger)& m_txtDelayArmedTrigger;
        decltype(frmOptions::m_txtDelayTriggerFog)& m_txtDelayTriggerFog;
        decltype(frmOptions::m_btnDelaySave)& m_btnDelaySave;
        decltype(frmOptions::m_btnDelayCancel)& m_btnDelayCancel;
        decltype(frmOptions::m_lblDelayNote)& m_lblDelayNote;
        decltype(frmOptions::m_seqValues)& m_seqValues;
        decltype(frmOptions::m_seqEdited)& m_seqEdited;
        decltype(frmOptions::m_txtSeqFog1)& m_txtSeqFog1;
        decltype(frmOptions::m_txtSeqPause1)& m_txtSeqPause1;
        decltype(frmOptions::m_txtSeqFog2)& m_txtSeqFog2;
        decltype(frmOptions::m_txtSeqPause2)& m_txtSeqPause2;
        decltype(frmOptions::m_txtSeqFog3)& m_txtSeqFog3;
        decltype(frmOptions::m_txtSeqPause3)& m_txtSeqPause3;
        decltype(frmOptions::m_txtSeqFog4)& m_txtSeqFog4;
        decltype(frmOptions::m_txtSeqPause4)& m_txtSeqPause4;
        decltype(frmOptions::m_txtSeqFog5)& m_txtSeqFog5;
        decltype(frmOptions::m_btnSeqSave)& m_btnSeqSave;
        decltype(frmOptions::m_btnSeqCancel)& m_btnSeqCancel;
        decltype(frmOptions::m_lblSeqNote)& m_lblSeqNote;
        decltype(frmOptions::m_grpService)& m_grpService;
        decltype(frmOptions::m_btnServiceFinished)& m_btnServiceFinished;
        decltype(frmOptions::m_serviceMode)& m_serviceMode;
        decltype(frmOptions::m_hemSetpointQuiet)& m_hemSetpointQuiet;
        decltype(frmOptions::m_grpHem)& m_grpHem;
        decltype(frmOptions::m_txtHemSetpoint)& m_txtHemSetpoint;
        decltype(frmOptions::m_btnClearJournal)& m_btnClearJournal;
        decltype(frmOptions::m_fpFirmware)& m_fpFirmware;
        decltype(frmOptions::m_btnFWStart)& m_btnFWStart;
        decltype(frmOptions::m_btnFWCancel)& m_btnFWCancel;
        decltype(frmOptions::m_gaugeFirmware)& m_gaugeFirmware;
        decltype(frmOptions::m_fwStream)& m_fwStream;
        decltype(frmOptions::m_fwTimer)& m_fwTimer;
        decltype(frmOptions::m_lblFirmwareProgress)& m_lblFirmwareProgress;
        decltype(frmOptions::m_fwTransfer)& m_fwTransfer;
        decltype(frmOptions::m_armedWarningPending)& m_armedWarningPending;
        decltype(frmOptions::m_identified)& m_identified;
        decltype(frmOptions::m_weekDayCodes)& m_weekDayCodes;
        decltype(frmOptions::m_chkJournalInfo)& m_chkJournalInfo;
        decltype(frmOptions::m_chkJournalWarnings)& m_chkJournalWarnings;
        decltype(frmOptions::m_chkJournalErrors)& m_chkJournalErrors;
        decltype(frmOptions::m_txtJournalSearch)& m_txtJournalSearch;
        decltype(frmOptions::m_lblJournalCounts)& m_lblJournalCounts;
        decltype(frmOptions::m_lblJournalFile)& m_lblJournalFile;
        decltype(frmOptions::m_lblJournalUnread)& m_lblJournalUnread;
        decltype(frmOptions::m_btnJournalOpen)& m_btnJournalOpen;
        decltype(frmOptions::m_journalSource)& m_journalSource;
        decltype(frmOptions::m_deviceSettings)& m_deviceSettings;
        decltype(frmOptions::m_requestWatch)& m_requestWatch;
        decltype(frmOptions::m_settingsLoad)& m_settingsLoad;
    };

    // The window's status tick as if this much time had passed.
    static void StatusTickAfter(frmOptions& f, std::chrono::milliseconds elapsed)
    {
        f.StatusTick(RequestWatch::Clock::now() + elapsed);
    }

    static View Of(frmOptions& f)
    {
        return View{f, f.m_com, f.m_grpInputs, f.m_txtDeviceId, f.m_notebook, f.m_pageJournal, f.m_pageSettings, f.m_settingsContent, f.m_pageService, f.m_dvJournal, f.m_journal, f.m_gaugeJournal, f.m_inputCtrl1, f.m_inputCtrl2, f.m_inputCtrl3, f.m_inputCtrl4, f.m_inputCtrl5, f.m_inputCtrl6, f.m_inputSabotage1, f.m_inputSabotage2, f.m_chkDisarmStopsFog, f.m_tglInputAnd, f.m_chkOutputState1, f.m_chkOutputState2, f.m_chkOutputState3, f.m_chkOutputState4, f.m_lblOutput1, f.m_lblOutput2, f.m_lblOutput3, f.m_lblOutput4, f.m_chkOutputTest1, f.m_chkOutputTest2, f.m_chkOutputTest3, f.m_chkOutputTest4, f.m_lblOutputTest1, f.m_lblOutputTest2, f.m_lblOutputTest3, f.m_lblOutputTest4, f.m_chkOutputEnable1, f.m_chkOutputEnable2, f.m_chkOutputEnable3, f.m_chkOutputEnable4, f.m_lblOutputEnable1, f.m_lblOutputEnable2, f.m_lblOutputEnable3, f.m_lblOutputEnable4, f.m_chkOutput3Invert, f.m_lblOutput3Invert, f.m_txtFaults, f.m_btnResetError, f.m_cmbMode, f.m_modeDropDownOpen, f.m_grpDateTime, f.m_dateTimeEdited, f.m_deviceDateTime, f.m_txtDate, f.m_txtTime, f.m_btnSetDateTime, f.m_comTimer, f.m_grpRadio, f.m_chkRadioInstalled, f.m_chkRadioStopsFog, f.m_chkRtcInstalled, f.m_chkLevelWhenArmed, f.m_tglTestButton, f.m_grpBattery, f.m_txtBatteryVoltage, f.m_rbBatteryDisabled, f.m_lblBatteryDisabled, f.m_rbBatteryDaily, f.m_lblBatteryDaily, f.m_rbBatteryWeekly, f.m_lblBatteryWeekly, f.m_rbBatteryMonthly, f.m_lblBatteryMonthly, f.m_rbBatteryArmed, f.m_lblBatteryArmed, f.m_cmbBatteryHour, f.m_batteryHourDropDownOpen, f.m_cmbBatteryWeekDay, f.m_batteryWeekDayDropDownOpen, f.m_cmbBatteryDay, f.m_batteryDayDropDownOpen, f.m_bmpBatteryWarning, f.m_lblBatteryNote, f.m_btnBatteryManualTest, f.m_grpLevel, f.m_txtThreshold, f.m_lblThreshold, f.m_txtLevelActual, f.m_lblLevelActual, f.m_gaugeLevel, f.m_thresholdEdited, f.m_btnThresholdSave, f.m_btnThresholdCancel, f.m_lblThresholdNote, f.m_thresholdValue, f.m_delayArmedTrigger, f.m_delayTriggerFog, f.m_delayEdited, f.m_txtDelayArmedTrigger, f.m_txtDelayTriggerFog, f.m_btnDelaySave, f.m_btnDelayCancel, f.m_lblDelayNote, f.m_seqValues, f.m_seqEdited, f.m_txtSeqFog1, f.m_txtSeqPause1, f.m_txtSeqFog2, f.m_txtSeqPause2, f.m_txtSeqFog3, f.m_txtSeqPause3, f.m_txtSeqFog4, f.m_txtSeqPause4, f.m_txtSeqFog5, f.m_btnSeqSave, f.m_btnSeqCancel, f.m_lblSeqNote, f.m_grpService, f.m_btnServiceFinished, f.m_serviceMode, f.m_hemSetpointQuiet, f.m_grpHem, f.m_txtHemSetpoint, f.m_btnClearJournal, f.m_fpFirmware, f.m_btnFWStart, f.m_btnFWCancel, f.m_gaugeFirmware, f.m_fwStream, f.m_fwTimer, f.m_lblFirmwareProgress, f.m_fwTransfer, f.m_armedWarningPending, f.m_identified, f.m_weekDayCodes, f.m_chkJournalInfo, f.m_chkJournalWarnings, f.m_chkJournalErrors, f.m_txtJournalSearch, f.m_lblJournalCounts, f.m_lblJournalFile, f.m_lblJournalUnread, f.m_btnJournalOpen, f.m_journalSource, f.m_deviceSettings, f.m_requestWatch, f.m_settingsLoad};
    }
};
