/*
 * Turns the text of one fault option into an InjectedFault and prints the help for the same
 * options, both from one table. ParseFault splits the text at its first '=', finds the row by name
 * and hands the comma-separated rest to ParseArguments, which picks the readers that suit the
 * row's argument shape. The readers report bad input by returning false, and ParseFault turns that
 * into a message built from the row's synopsis. A fault needs a row here to be accepted and to be
 * listed by FaultUsage.
 */
#include "tools/device/FaultTable.h"

#include <cstdlib>
#include <limits>
#include <vector>

namespace devsim
{
namespace
{

using Kind = InjectedFault::Kind;

// What a fault's arguments are, in the order they are written.
enum class Arguments
{
    KeyAndOptionalCount, // KEY[,N]
    MillisecondsAndOptionalKey, // MS[,KEY]
    Count,               // N
    CountAndOptionalMilliseconds, // N[,MS]
};

struct FaultEntry
{
    const char* name;
    Kind kind;
    Arguments arguments;
    const char* synopsis;
    // Line breaks inside the text are kept by FaultUsage, which indents each piece by itself, so
    // the text carries no indentation of its own.
    const char* meaning;
    std::chrono::milliseconds defaultPause{0}; // when MS is optional and not given
};

// A line cut in two pauses this long unless told otherwise: long enough to
// fall between two of the tool's reads, short enough not to stall a round of
// reports.
constexpr std::chrono::milliseconds kDefaultCutPause{200};
// A slow packet is stored this long unless told otherwise: past two of the
// tool's 1 s packet time-outs, so that it sends the packet three times.
constexpr std::chrono::milliseconds kDefaultSlowPacketPause{2500};
constexpr long long kMaxMilliseconds = 60'000;

// The defaults quoted in the texts (200 and 2500) are typed by hand and must follow the constants
// above. A row that ends without a pause gets zero from the member's initialiser.
const FaultEntry kFaults[] = {
    {"withhold-ack", Kind::WithholdAck, Arguments::KeyAndOptionalCount, "withhold-ack=KEY[,N]",
     "carry out requests with this two-letter key (SZ, S3, SB...) but leave\n"
     "their answers out (all of them, or the first N), so a save chain stalls"},
    {"late", Kind::LateAnswer, Arguments::MillisecondsAndOptionalKey, "late=MS[,KEY]",
     "send the answers to every request (or to KEY only) MS milliseconds late;\n"
     "reports go on meanwhile"},
    {"unplug-after", Kind::UnplugAfter, Arguments::KeyAndOptionalCount, "unplug-after=KEY[,N]",
     "carry out the Nth (default first) answered request with KEY, then pull\n"
     "the cable instead of answering (S4 in a save chain, FW,40 in an update)"},
    {"garble", Kind::Garble, Arguments::Count, "garble=N",
     "flip bit 6 of one byte of every Nth line sent (a digit becomes a letter,\n"
     "a letter a control character)"},
    {"cut", Kind::CutLine, Arguments::CountAndOptionalMilliseconds, "cut=N[,MS]",
     "send every Nth line as its first half, then after a pause of MS\n"
     "milliseconds (default 200) the rest",
     kDefaultCutPause},
    {"garbage", Kind::Garbage, Arguments::Count, "garbage=N",
     "send bytes that are no line before every Nth line: in turn random bytes,\n"
     "control characters, a 300-character run without a line end"},
    {"refuse-every", Kind::RefusePacket, Arguments::Count, "refuse-every=N",
     "refuse every Nth firmware packet received (same as --refuse-every N)"},
    {"silent-every", Kind::SilentPacket, Arguments::Count, "silent-every=N",
     "leave every Nth firmware packet unanswered (same as --silent-every N)"},
    {"slow-packet", Kind::SlowPacket, Arguments::CountAndOptionalMilliseconds, "slow-packet=N[,MS]",
     "take MS milliseconds (default 2500) to store the Nth firmware packet it\n"
     "answers; what arrives meanwhile waits and is answered in turn afterwards,\n"
     "so every copy the tool sent on a time-out is answered late",
     kDefaultSlowPacketPause},
};

// The result has at least one part, even for empty text, so parts[0] can be read without a check.
// "SZ,3" gives "SZ" and "3"; "5," gives "5" and an empty part, which the readers then reject.
std::vector<std::string> SplitAtCommas(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
        parts.push_back(text.substr(start, comma - start));
    parts.push_back(text.substr(start));
    return parts;
}

bool Number(const std::string& text, long long max, long long& value)
{
    // Digits alone are let through because strtoll would also take signs and leading blanks.
    // Twelve digits at most keep its result far from overflow; leading zeros count towards the
    // twelve.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 12)
        return false;
    value = std::strtoll(text.c_str(), nullptr, 10);
    // Zero is refused because a count of 0 has a meaning of its own in InjectedFault, reached only
    // by leaving N out.
    return value >= 1 && value <= max;
}

bool Count(const std::string& text, unsigned& count)
{
    long long value = 0;
    // The limit also fits an unsigned, so the cast below cannot change the value.
    if (!Number(text, std::numeric_limits<int>::max(), value))
        return false;
    count = static_cast<unsigned>(value);
    return true;
}

bool Milliseconds(const std::string& text, std::chrono::milliseconds& pause)
{
    long long value = 0;
    if (!Number(text, kMaxMilliseconds, value))
        return false;
    pause = std::chrono::milliseconds(value);
    return true;
}

// Request keys are two printable characters; anything longer is a typing slip
// that would otherwise match no request and leave the fault silently unused.
bool Key(const std::string& text, std::string& key)
{
    if (text.size() != 2)
        return false;
    for (char c : text)
        if (c <= ' ' || c > '~')
            return false;
    key = text;
    return true;
}

// Fills the fault as it reads, so after a false return it may be half written; ParseFault then
// drops it. "late=500,SZ" gives pause 500 and key SZ, while "withhold-ack=SZ,3" gives key SZ and
// count 3.
bool ParseArguments(const FaultEntry& entry, const std::vector<std::string>& parts, InjectedFault& fault)
{
    const bool second = parts.size() == 2;
    if (parts.size() > 2)
        return false;
    switch (entry.arguments)
    {
    case Arguments::KeyAndOptionalCount:
        // With N left out the count keeps its 0, for withhold-ack and unplug-after alike, so the
        // reader of the fault must give that 0 its meaning.
        return Key(parts[0], fault.key) && (!second || Count(parts[1], fault.count));
    case Arguments::MillisecondsAndOptionalKey:
        return Milliseconds(parts[0], fault.pause) && (!second || Key(parts[1], fault.key));
    case Arguments::Count:
        return !second && Count(parts[0], fault.count);
    case Arguments::CountAndOptionalMilliseconds:
        // Set before reading, so that a given MS overwrites it: "cut=3" pauses 200 ms, "cut=3,50"
        // pauses 50 ms.
        fault.pause = entry.defaultPause;
        return Count(parts[0], fault.count) && (!second || Milliseconds(parts[1], fault.pause));
    }
    return false;
}

} // namespace

std::optional<InjectedFault> ParseFault(const std::string& text, std::string& message)
{
    const std::size_t equals = text.find('=');
    const std::string name = text.substr(0, equals);
    for (const FaultEntry& entry : kFaults)
    {
        if (name != entry.name)
            continue;
        InjectedFault fault;
        fault.kind = entry.kind;
        // The test for a missing '=' must come first: npos + 1 wraps to 0, and the name itself
        // would be read as the arguments.
        if (equals == std::string::npos || !ParseArguments(entry, SplitAtCommas(text.substr(equals + 1)), fault))
        {
            message = "--fault " + name + " is written " + entry.synopsis + " (N from 1, MS from 1 to " +
                      std::to_string(kMaxMilliseconds) + ", KEY two characters)";
            return std::nullopt;
        }
        return fault;
    }
    message = "unknown fault '" + name + "'; --help lists the faults";
    return std::nullopt;
}

std::string FaultUsage()
{
    std::string usage;
    for (const FaultEntry& entry : kFaults)
    {
        usage += "    " + std::string(entry.synopsis) + "\n";
        std::string meaning = entry.meaning;
        for (std::size_t start = 0; start < meaning.size();)
        {
            const std::size_t end = meaning.find('\n', start);
            // On the last piece `end` is npos, and substr clamps the huge length to the end of the
            // text. The next line then moves `start` to the size, which ends the loop.
            usage += "        " + meaning.substr(start, end - start) + "\n";
            start = end == std::string::npos ? meaning.size() : end + 1;
        }
    }
    return usage;
}

} // namespace devsim
