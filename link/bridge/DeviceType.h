#pragma once

// The device models the tool knows. Com inherits this so that callers write
// Com::DeviceType and Com::DevicePellomarix; display-free code includes only
// this header. The numbers are fixed: other code compares against them.
struct DeviceTypes
{
    enum DeviceType
    {
        DeviceNone = -1,
        DevicePellomarix = 0,
        DevicePellomarixXL = 1,
        DeviceStornavelquin = 3
    };
};
using DeviceType = DeviceTypes::DeviceType;
