#include "tools/device/DeviceState.h"

#include "tools/device/JournalHistory.h"

#include <utility>

namespace devsim
{
namespace
{

// Defaults of a device as delivered: all its inputs and outputs enabled, the
// first fog burst 30 s, a fluid warning below 20 %.
void ApplyFactorySettings(DeviceState& state)
{
    state.sequence = {30, 60, 15, 60, 15, 0, 0, 0, 0, 0};
    state.delayArmedTrigger = 30;
    state.delayTriggerFog = 2;
    state.fluidThreshold = 20;
    state.hemSetpoint = 200;

    switch (state.model)
    {
    case Model::Pellomarix:
        // inputs 3 and 4, outputs 1..3, fog stopped by disarming
        state.configWord = 0x083E;
        break;
    case Model::PellomarixXL:
        // as the Pellomarix, plus the second sabotage switch
        state.configWord = 0x183E;
        state.battery.millivolts = 12650;
        break;
    case Model::Stornavelquin:
        // inputs 1..6, outputs 1..4, second sabotage switch
        state.configWord = 0x3F | 0xF << 13 | 1 << 18;
        state.outputs = 0x1; // output 1 "ready"
        state.battery.millivolts = 13800;
        state.battery.milliamps = 250;
        state.battery.testResult = 1;
        state.battery.interval = 2; // weekly, Monday 07:00
        state.battery.hour = 7;
        state.battery.weekday = 1;
        state.battery.day = 0;
        break;
    }
}

} // namespace

DeviceState DeviceState::PoweredUp(Model model, std::string version, std::time_t pcNow)
{
    DeviceState state;
    state.model = model;
    state.version = std::move(version);
    ApplyFactorySettings(state);
    state.journal = PastJournal(model, state.clock.Now(pcNow));
    return state;
}

void DeviceState::ApplyServicedSettings()
{
    sequence = {45, 30, 20, 30, 20, 30, 10, 0, 0, sequence[9]};
    delayArmedTrigger = 60;
    delayTriggerFog = 5;
    fluidThreshold = 35;
    testButton = true;
    switch (model)
    {
    case Model::Pellomarix:
        configWord = 0x0B1C; // no radio, inputs combined with AND, input 4 inverted
        break;
    case Model::PellomarixXL:
        configWord = 0x631C; // output 3 inverted, level indicator when armed
        break;
    case Model::Stornavelquin:
        configWord = 0x1C | 0x7 << 13 | 1 << 12; // inputs 3..5, outputs 1..3, AND
        mode = 1;
        battery.interval = 1; // monthly, on the 15th at 22:00
        battery.hour = 22;
        battery.weekday = 3;
        battery.day = 14;
        break;
    }
}

void DeviceState::Restart()
{
    squawking = false;
    outputTest = 0;
}

} // namespace devsim
