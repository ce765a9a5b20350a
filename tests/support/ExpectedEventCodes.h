#pragma once

// Every event code the devices write, as a technician reads it in the journal,
// written out here on purpose: the tool's table and the simulator's are what
// the tests check, so neither may be the expectation.
struct ExpectedEvent
{
    unsigned code;
    const char* vehicleText;  // Pellomarix and PellomarixXL
    const char* buildingText; // Stornavelquin
    const char* typeName;     // as the CSV export writes it
};

inline constexpr ExpectedEvent kExpectedEvents[] = {
    {0x0001, "Armed", "Armed", "Info"},
    {0x0002, "Armed", "Armed", "Info"},
    {0x0003, "Disarmed", "Disarmed", "Info"},
    {0x0004, "Armed", "Armed", "Info"},
    {0x0005, "Disarmed", "Disarmed", "Info"},
    {0x0006, "Trigger P active", "Trigger 1 active", "Info"},
    {0x0007, "Trigger N active", "Trigger 2 active", "Info"},
    {0x0008, "Trigger N & P active", "Trigger N & P active", "Info"},
    {0x0009, "Triggered by Userbutton", "Triggered by Userbutton", "Info"},
    {0x000A, "Powered up", "Powered up", "Info"},
    {0x000B, "Powered from USB", "Powered from USB", "Info"},
    {0x000C, "Trigger 3 active", "Trigger 3 active", "Info"},
    {0x000D, "Verification 1", "Verification 1", "Info"},
    {0x000E, "Verification 2", "Verification 2", "Info"},
    {0x000F, "Fire alarm", "Fire alarm", "Info"},
    {0x0010, "Panic button armed", "Panic button armed", "Info"},
    {0x0011, "Panic button disarmed", "Panic button disarmed", "Info"},
    {0x0012, "Panic button used", "Panic button used", "Info"},
    {0x8001, "Under Voltage", "Under Voltage", "Error"},
    {0x8002, "HEM Error", "HEM Error", "Error"},
    {0x8003, "Pump Error", "Pump Error", "Error"},
    {0x8004, "Low fluid level detected", "Low fluid level detected", "Warning"},
    {0x8006, "Sabotage detected", "Sabotage detected", "Error"},
    {0x8007, "Mains failed", "Mains failed", "Error"},
    {0x8008, "Bad battery detected", "Bad battery detected", "Error"},
    {0x8009, "No fluid", "No fluid", "Error"},
    {0x800A, "Service finished", "Service finished", "Warning"},
};
