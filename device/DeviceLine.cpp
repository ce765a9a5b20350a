#include "device/DeviceLine.h"

#include "link/ResponseKeys.h"

DeviceLine DecodeDeviceLine(DeviceType model, int key, const wxString& value)
{
    DeviceLine line;
    line.key = key;
    line.text = value;
    line.sequenceIndex = SequenceIndexOf(key);
    if (IsSequenceReport(key))
        line.number = ParseHex(value);
    if (line.sequenceIndex >= 0)
        return line;
    switch (key)
    {
    case RespRI:
    case RespRO:
    case RespRF:
    case RespRC:
    // The delays and the mode as the device sent them, outside the editors'
    // range too: the record saves what the device reports, and the Settings
    // page decides what its fields show.
    case RespRZ:
    case RespRY:
    case RespRM:
    case RespHS: line.number = ParseDecimal(value); break;
    case RespRE: line.number = ParseHex(value); break;
    case RespRD: line.clock = ParseDeviceClock(value); break;
    case RespRG:
        if (const std::optional<long long> threshold = ParseDecimal(value))
            line.number = *threshold & 0xff;
        break;
    case RespRT:
        if (const std::optional<long long> state = ParseDecimal(value))
            line.number = *state == 1 ? 1 : 0;
        break;
    case RespRB:
        if (model == DeviceTypes::DevicePellomarixXL)
            line.number = ParseDecimal(value);
        else if (model == DeviceTypes::DeviceStornavelquin)
            line.battery = ParseBatteryRecord(value);
        break;
    default: break;
    }
    return line;
}
