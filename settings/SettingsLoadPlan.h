#pragma once

#include "device/DeviceSettings.h"
#include "link/RequestKind.h"
#include "settings/SettingsComparison.h"

#include <vector>
#include <wx/arrstr.h>

// What loading a settings file into a device will do, decided before anything
// is sent, alike for the window and the command line.
struct SettingsLoadPlan
{
    // The file as the device's firmware takes it: what is sent, and what its
    // reports are compared with afterwards.
    DeviceSettings file;
    // Each setting of it beside the device's report; those that differ are sent.
    std::vector<SettingComparison> rows;
    std::vector<RequestKind> saves;
    // Settings of the file the device's firmware does not take (they stay as
    // the device has them), and settings it takes but never reports (they go
    // out as in the file and cannot be checked), by their captions.
    wxArrayString notTaken;
    wxArrayString notChecked;
};

// `device` is the device's record, every setting reported; `file` a file for
// its model.
SettingsLoadPlan PlanSettingsLoad(const DeviceSettings& device, const DeviceSettings& file);
