#include "tools/device/RequestHandler.h"

#include "tools/device/StatusReport.h"

#include <cctype>
#include <functional>
#include <map>
#include <optional>

namespace devsim
{
namespace
{

using Replies = std::vector<std::string>;

// The whole text as a decimal number within [min, max]; an optional minus sign.
std::optional<long long> Decimal(const std::string& text, long long min, long long max)
{
    std::size_t at = text.size() > 1 && text[0] == '-' ? 1 : 0;
    if (text.size() == at || text.size() - at > 12)
        return std::nullopt;
    long long value = 0;
    for (std::size_t i = at; i < text.size(); ++i)
    {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    if (at == 1)
        value = -value;
    if (value < min || value > max)
        return std::nullopt;
    return value;
}

// Exactly `digits` hexadecimal digits, either case.
std::optional<unsigned long> Hex(const std::string& text, std::size_t digits)
{
    if (text.size() != digits)
        return std::nullopt;
    unsigned long value = 0;
    for (char c : text)
    {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        value = value * 16 + static_cast<unsigned long>(std::isdigit(static_cast<unsigned char>(c))
                                                            ? c - '0'
                                                            : std::tolower(c) - 'a' + 10);
    }
    return value;
}

// The delays travel as signed 16-bit numbers; the device keeps them unsigned,
// so -1 is stored (and reported) as 65535.
std::optional<std::uint16_t> Delay(const std::string& text)
{
    const auto value = Decimal(text, -32768, 65535);
    if (!value)
        return std::nullopt;
    return static_cast<std::uint16_t>(*value & 0xFFFF);
}

struct Request
{
    DeviceState& state;
    const std::string& key;
    const std::string& argument;
    std::time_t pcNow;
};

using Action = std::function<Replies(const Request&)>;

Replies Identify(const Request& r)
{
    if (!r.argument.empty())
        return {};
    return {std::string("ID") + ModelName(r.state.model) + " v. " + r.state.version};
}

Replies Squawk(const Request& r)
{
    if (r.argument != "0" && r.argument != "1")
        return {};
    r.state.squawking = r.argument == "1";
    return {"SQ" + r.argument};
}

// "HS" reads the HEM setpoint, "HS<n>" sets it; both answer with the setpoint.
Replies HemSetpoint(const Request& r)
{
    if (!r.argument.empty())
    {
        const auto value = Decimal(r.argument, -2147483648LL, 2147483647LL);
        if (!value)
            return {};
        r.state.hemSetpoint = static_cast<long>(*value);
    }
    return {"HS" + std::to_string(r.state.hemSetpoint)};
}

Replies ConfigWord(const Request& r)
{
    const auto value = Decimal(r.argument, 0, 0xFFFFFFFFLL);
    if (!value)
        return {};
    r.state.configWord = static_cast<std::uint32_t>(*value) & ConfigWordMask(r.state.model);
    return {"SC"};
}

Replies OperatingMode(const Request& r)
{
    const auto value = Hex(r.argument, 2);
    if (!IsBuildingModel(r.state.model) || !value || *value > 3)
        return {};
    r.state.mode = static_cast<std::uint8_t>(*value);
    return {"SM"};
}

Replies ArmedTriggerDelay(const Request& r)
{
    const auto value = Delay(r.argument);
    if (!value)
        return {};
    r.state.delayArmedTrigger = *value;
    return {"SZ"};
}

Replies TriggerFogDelay(const Request& r)
{
    const auto value = Delay(r.argument);
    if (!value)
        return {};
    r.state.delayTriggerFog = *value;
    return {"SY"};
}

// "S<n><4 hex digits>": fog/pause time n.
Replies SequenceValue(const Request& r)
{
    const auto value = Hex(r.argument, 4);
    if (!value)
        return {};
    r.state.sequence[static_cast<std::size_t>(r.key[1] - '0')] = static_cast<std::uint16_t>(*value);
    return {r.key};
}

Replies FluidThreshold(const Request& r)
{
    const auto value = Decimal(r.argument, 0, 255);
    if (!value)
        return {};
    r.state.fluidThreshold = static_cast<std::uint8_t>(*value);
    return {"SG"};
}

Replies TestButton(const Request& r)
{
    if (r.argument != "0" && r.argument != "1")
        return {};
    r.state.testButton = r.argument == "1";
    return {"ST"};
}

Replies OutputTest(const Request& r)
{
    const auto mask = Decimal(r.argument, 0, 15);
    if (!mask)
        return {};
    r.state.outputTest = static_cast<std::uint32_t>(*mask);
    return {"SO"};
}

Replies ResetFaults(const Request& r)
{
    if (r.argument != "0000")
        return {};
    r.state.faults = 0;
    return {"SE"};
}

Replies ServiceFinished(const Request& r)
{
    if (!r.argument.empty())
        return {};
    r.state.journal.Record(r.state.clock.Now(r.pcNow), kEventServiceFinished);
    return {"SS"};
}

Replies SetClock(const Request& r)
{
    if (!r.state.clock.Set(r.argument, IsBuildingModel(r.state.model), r.pcNow))
        return {};
    return {"SD"};
}

// "SB" + kind, hour, weekday, day as two hex digits each. Kinds 0..4 store the
// schedule; kind 5 runs a battery test at once and leaves the schedule alone.
Replies BatterySchedule(const Request& r)
{
    if (!IsBuildingModel(r.state.model) || r.argument.size() != 8)
        return {};
    std::optional<unsigned long> fields[4];
    for (std::size_t i = 0; i < 4; ++i)
        if (!(fields[i] = Hex(r.argument.substr(i * 2, 2), 2)))
            return {};
    const unsigned long kind = *fields[0];
    Battery& battery = r.state.battery;
    if (kind == 5)
    {
        constexpr std::uint32_t kGoodBatteryMillivolts = 12000;
        battery.testResult = battery.millivolts >= kGoodBatteryMillivolts ? 1 : 2;
        return {"SB"};
    }
    if (kind > 4)
        return {};
    battery.interval = static_cast<std::uint8_t>(kind);
    battery.hour = static_cast<std::uint8_t>(*fields[1]);
    battery.weekday = static_cast<std::uint8_t>(*fields[2]);
    battery.day = static_cast<std::uint8_t>(*fields[3]);
    return {"SB"};
}

Replies Journal(const Request& r)
{
    if (!r.argument.empty())
        return {};
    return {"RJ" + r.state.journal.Tokens()};
}

Replies ClearTemporaryJournal(const Request& r)
{
    if (!r.argument.empty())
        return {};
    r.state.journal.ClearTemporary();
    return {"JT"};
}

Replies ClearJournal(const Request& r)
{
    if (!r.argument.empty())
        return {};
    r.state.journal.Clear();
    return {"JC"};
}

Replies FirmwarePacket(const Request& r)
{
    const auto answer = r.state.firmware.Receive(r.key + r.argument);
    if (!answer)
        return {};
    return {*answer};
}

// "FR" ends a firmware update: the device answers, then restarts. Keeping the
// image and dropping the link meanwhile are the simulator's part.
Replies FirmwareRestart(const Request& r)
{
    if (!r.argument.empty())
        return {};
    r.state.Restart();
    return {"FR"};
}

// A bare status key ("RI", "RD", "RC", ...) asks for that one report line.
Replies StatusQuery(const Request& r)
{
    if (!r.argument.empty())
        return {};
    const auto line = ReportLine(r.state, r.key, r.pcNow);
    if (!line)
        return {};
    return {*line};
}

const std::map<std::string, Action>& Actions()
{
    static const std::map<std::string, Action> actions = [] {
        std::map<std::string, Action> table = {
            {"ID", Identify},           {"SQ", Squawk},           {"HS", HemSetpoint},
            {"SC", ConfigWord},         {"SM", OperatingMode},    {"SZ", ArmedTriggerDelay},
            {"SY", TriggerFogDelay},    {"SG", FluidThreshold},   {"ST", TestButton},
            {"SO", OutputTest},         {"SE", ResetFaults},      {"SS", ServiceFinished},
            {"SD", SetClock},           {"SB", BatterySchedule},  {"RJ", Journal},
            {"JT", ClearTemporaryJournal}, {"JC", ClearJournal},  {"FW", FirmwarePacket},
            {"FR", FirmwareRestart},
        };
        for (const std::string& key : ReportKeys(Model::Stornavelquin))
            table.emplace(key, StatusQuery);
        for (char n = '0'; n <= '9'; ++n)
            table.emplace(std::string("S") + n, SequenceValue);
        return table;
    }();
    return actions;
}

} // namespace

std::vector<std::string> RequestHandler::Handle(const std::string& request, std::time_t pcNow)
{
    if (request.size() < 2)
        return {};
    const std::string key = request.substr(0, 2);
    const auto action = Actions().find(key);
    if (action == Actions().end())
        return {};
    const std::string argument = request.substr(2);
    return action->second(Request{m_state, key, argument, pcNow});
}

} // namespace devsim
