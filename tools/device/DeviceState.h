#pragma once

#include "tools/device/DeviceClock.h"
#include "tools/device/DeviceJournal.h"
#include "tools/device/DeviceModel.h"
#include "tools/device/FirmwareReceiver.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <string>

namespace devsim
{

// The battery values of the building model's battery record; the PellomarixXL
// reports only the voltage.
struct Battery
{
    std::uint32_t millivolts = 0;
    std::uint32_t milliamps = 0;
    std::uint8_t testResult = 1; // 1 okay, 2 not okay
    std::uint8_t interval = 0;   // 0 disabled, 1 monthly, 2 weekly, 3 daily, 4 when becoming set
    std::uint8_t hour = 0;
    std::uint8_t weekday = 0; // 0 Sunday .. 6 Saturday
    std::uint8_t day = 0;     // day of the month minus 1
};

// Everything one device knows: live state, stored settings, clock and journal.
// A plain record; requests change it (RequestHandler), reports read it
// (StatusReport), LiveDrift moves the measured values, LiveEvents arms,
// triggers and cuts the mains, and JournalWatch journals what happened.
struct DeviceState
{
    Model model = Model::Pellomarix;
    std::string version;

    // Volatile: forgotten when the device restarts.
    bool squawking = false;
    std::uint32_t outputTest = 0; // the output-test mask; shows in the output states

    // Live values.
    std::uint32_t inputs = 0;
    std::uint32_t outputs = 0;
    std::uint32_t faults = 0;
    int fluidPercent = 80;
    Battery battery;

    // Stored settings.
    std::uint32_t configWord = 0;
    std::array<std::uint16_t, 10> sequence{}; // fog/pause times 0..8, then R9
    std::uint16_t delayArmedTrigger = 0;
    std::uint16_t delayTriggerFog = 0;
    std::uint8_t fluidThreshold = 0;
    bool testButton = false;
    std::uint8_t mode = 0;
    long hemSetpoint = 0;

    DeviceClock clock;
    DeviceJournal journal;

    // A firmware update in progress. A restart leaves it alone: the closing
    // request finishes it, and the first packet of a new update starts it over.
    FirmwareReceiver firmware;

    // A device as delivered, just powered, its clock at the PC's local time.
    static DeviceState PoweredUp(Model model, std::string version, std::time_t pcNow);

    // Every stored setting changed from the factory's, as a technician might
    // leave them: a second device that differs from a first in everything.
    void ApplyServicedSettings();

    // A power cycle or firmware restart: reporting and output tests stop, stored
    // settings, clock and journal survive.
    void Restart();

    // Output states as reported: the real outputs plus a running output test.
    std::uint32_t ReportedOutputs() const { return outputs | outputTest; }
};

} // namespace devsim
