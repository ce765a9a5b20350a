#include "tools/DevsimOptions.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <limits>

namespace devsim
{
namespace
{

bool ParseInt(const std::string& text, int base, long long min, long long max, long long& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtoll(text.c_str(), &end, base);
    return *end == '\0' && value >= min && value <= max;
}

// A firmware version as the identification carries it: digits, a dot, digits.
bool IsVersion(const std::string& text)
{
    const auto dot = text.find('.');
    auto digits = [](const std::string& part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string::npos;
    };
    return dot != std::string::npos && digits(text.substr(0, dot)) && digits(text.substr(dot + 1));
}

} // namespace

std::string DevsimUsage()
{
    return "usage: marrowby-devsim --model Pellomarix|PellomarixXL|Stornavelquin --port PATH\n"
           "                       [--version X.Y] [--version-after-update X.Y]\n"
           "                       [--armed] [--serviced] [--faults HEX] [--no-pacing]\n"
           "                       [--unplug-pause-ms N] [--log FILE] [--withhold-ack KEY]\n"
           "                       [--journal-size N] [--firmware-image FILE]\n"
           "                       [--refuse-every N] [--silent-every M]\n"
           "                       [--firmware-answers FORM] [--restart-delay-ms N]\n"
           "                       [--identify-before-restart]\n"
           "                       [--fault NAME[=ARGUMENTS]]...\n"
           "Plays one device on a pseudo-terminal reachable through the symlink PATH.\n"
           "  --version X.Y         firmware version in the identification (default 2.3)\n"
           "  --version-after-update X.Y  the version identified after a firmware update\n"
           "                        (default: the version before)\n"
           "  --armed               start with input 1 active (the building model is armed)\n"
           "  --serviced            start with other stored settings than the factory's (every\n"
           "                        setting changed), as a device a technician configured\n"
           "  --faults HEX          start with these device fault bits set (default 0)\n"
           "  --no-pacing           write at once instead of at 38400 baud\n"
           "  --unplug-pause-ms N   how long SIGUSR1 keeps the cable pulled (default 2000)\n"
           "  --log FILE            append every request line received to FILE\n"
           "  --withhold-ack KEY    same as --fault withhold-ack=KEY\n"
           "  --journal-size N      start with N journal entries, 0..20000, going back a week\n"
           "                        at a time (default: one week of the model's events)\n"
           "  --firmware-image FILE when a firmware update closes, write the image received\n"
           "                        to FILE (default: write nothing)\n"
           "  --refuse-every N      refuse every Nth firmware packet received, as a noisy line\n"
           "  --silent-every M      leave every Mth firmware packet unanswered (wins over\n"
           "                        --refuse-every when both fall on one packet)\n"
           "  --firmware-answers FORM  how firmware packets are answered: address (FW0010ok,\n"
           "                        FW0010err; default), bare (FWok, FWerr), next (the address\n"
           "                        expected next: FW0020ok, FW0010err), word (FW0010ok, FWNAK)\n"
           "  --restart-delay-ms N  after answering a firmware update's closing request, store\n"
           "                        the firmware for N ms (default 0), hearing nothing, before\n"
           "                        the restart\n"
           "  --identify-before-restart  answer the first ID during that delay, with the\n"
           "                        version from before the update\n"
           "  --fault NAME[=ARGS]   play this fault (repeatable; the device's own fault bits\n"
           "                        are --faults). Counts run from the simulator's start:\n"
           + FaultUsage() +
           "Signals: SIGUSR1 unplugs and replugs, SIGUSR2 unplugs until the next SIGUSR2,\n"
           "SIGINT/SIGTERM remove PATH and end the simulator. After a firmware update the\n"
           "device restarts (after --restart-delay-ms): PATH goes for half a second and\n"
           "comes back.\n";
}

std::optional<DevsimOptions> ParseDevsimOptions(int argc, const char* const argv[],
                                                std::string& message, bool& helpRequested)
{
    DevsimOptions options;
    bool haveModel = false;
    helpRequested = false;

    for (int i = 1; i < argc; ++i)
    {
        std::string name = argv[i];
        std::optional<std::string> inlineValue;
        if (const auto equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos)
        {
            inlineValue = name.substr(equals + 1);
            name.erase(equals);
        }
        auto value = [&](std::string& out) {
            if (inlineValue)
                out = *inlineValue;
            else if (i + 1 < argc)
                out = argv[++i];
            else
            {
                message = name + " needs a value";
                return false;
            }
            return true;
        };
        auto flag = [&]() {
            if (inlineValue)
                message = name + " takes no value";
            return !inlineValue;
        };

        std::string text;
        long long number = 0;
        if (name == "--help" || name == "-h")
        {
            helpRequested = true;
            message = DevsimUsage();
            return std::nullopt;
        }
        else if (name == "--model")
        {
            if (!value(text))
                return std::nullopt;
            const auto model = ParseModel(text);
            if (!model)
            {
                message = "unknown model '" + text + "'";
                return std::nullopt;
            }
            options.model = *model;
            haveModel = true;
        }
        else if (name == "--port")
        {
            if (!value(options.linkPath))
                return std::nullopt;
        }
        else if (name == "--version" || name == "--version-after-update")
        {
            std::string& version =
                name == "--version" ? options.version : options.versionAfterUpdate;
            if (!value(version))
                return std::nullopt;
            if (!IsVersion(version))
            {
                message = name + " needs a version X.Y, such as 2.3";
                return std::nullopt;
            }
        }
        else if (name == "--log")
        {
            if (!value(options.logPath))
                return std::nullopt;
        }
        else if (name == "--withhold-ack")
        {
            if (!value(text))
                return std::nullopt;
            if (text.size() != 2)
            {
                message = "--withhold-ack needs a two-character request key such as SZ";
                return std::nullopt;
            }
            options.injectedFaults.push_back({InjectedFault::Kind::WithholdAck, text, 0, {}});
        }
        else if (name == "--fault")
        {
            if (!value(text))
                return std::nullopt;
            const auto fault = ParseFault(text, message);
            if (!fault)
                return std::nullopt;
            if (fault->kind == InjectedFault::Kind::RefusePacket)
                options.firmwareFaults.refuseEvery = fault->count;
            else if (fault->kind == InjectedFault::Kind::SilentPacket)
                options.firmwareFaults.silentEvery = fault->count;
            else
                options.injectedFaults.push_back(*fault);
        }
        else if (name == "--unplug-pause-ms")
        {
            if (!value(text))
                return std::nullopt;
            if (!ParseInt(text, 10, 0, 3'600'000, number))
            {
                message = "--unplug-pause-ms needs a number of milliseconds";
                return std::nullopt;
            }
            options.unplugPauseMs = static_cast<int>(number);
        }
        else if (name == "--restart-delay-ms")
        {
            if (!value(text))
                return std::nullopt;
            if (!ParseInt(text, 10, 0, 60'000, number))
            {
                message = "--restart-delay-ms needs a number of milliseconds from 0 to 60000";
                return std::nullopt;
            }
            options.restartDelayMs = static_cast<int>(number);
        }
        else if (name == "--identify-before-restart")
        {
            if (!flag())
                return std::nullopt;
            options.identifyBeforeRestart = true;
        }
        else if (name == "--journal-size")
        {
            if (!value(text))
                return std::nullopt;
            if (!ParseInt(text, 10, 0, static_cast<long long>(kMaxJournalSize), number))
            {
                message = "--journal-size needs a number of entries from 0 to " +
                          std::to_string(kMaxJournalSize);
                return std::nullopt;
            }
            options.journalSize = static_cast<std::size_t>(number);
        }
        else if (name == "--firmware-image")
        {
            if (!value(options.firmwareImagePath))
                return std::nullopt;
            if (options.firmwareImagePath.empty())
            {
                message = "--firmware-image needs a file name";
                return std::nullopt;
            }
        }
        else if (name == "--refuse-every" || name == "--silent-every")
        {
            if (!value(text))
                return std::nullopt;
            if (!ParseInt(text, 10, 1, std::numeric_limits<int>::max(), number))
            {
                message = name + " needs a positive number of packets";
                return std::nullopt;
            }
            unsigned& every = name == "--refuse-every" ? options.firmwareFaults.refuseEvery
                                                       : options.firmwareFaults.silentEvery;
            every = static_cast<unsigned>(number);
        }
        else if (name == "--firmware-answers")
        {
            if (!value(text))
                return std::nullopt;
            const std::pair<const char*, FirmwareAnswerForm> forms[] = {
                {"address", FirmwareAnswerForm::Address},
                {"bare", FirmwareAnswerForm::Bare},
                {"next", FirmwareAnswerForm::NextAddress},
                {"word", FirmwareAnswerForm::Word}};
            const auto form = std::find_if(std::begin(forms), std::end(forms),
                                           [&](const auto& f) { return text == f.first; });
            if (form == std::end(forms))
            {
                message = "--firmware-answers needs address, bare, next or word";
                return std::nullopt;
            }
            options.firmwareAnswers = form->second;
        }
        else if (name == "--faults")
        {
            if (!value(text))
                return std::nullopt;
            if (!ParseInt(text, 16, 0, 0xFFFFFFFFLL, number))
            {
                message = "--faults needs a hexadecimal fault word";
                return std::nullopt;
            }
            options.faults = static_cast<std::uint32_t>(number);
        }
        else if (name == "--armed")
        {
            if (!flag())
                return std::nullopt;
            options.armed = true;
        }
        else if (name == "--serviced")
        {
            if (!flag())
                return std::nullopt;
            options.serviced = true;
        }
        else if (name == "--no-pacing")
        {
            if (!flag())
                return std::nullopt;
            options.pacing = false;
        }
        else
        {
            message = "unknown option '" + std::string(argv[i]) + "'";
            return std::nullopt;
        }
    }

    if (!haveModel || options.linkPath.empty())
    {
        message = "--model and --port are required";
        return std::nullopt;
    }
    return options;
}

} // namespace devsim
