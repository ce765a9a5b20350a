// marrowby-devsim: plays one fog generator on a pseudo-terminal so that the
// tool, the end-to-end tests and anyone without hardware can talk to a device.

#include "tools/DevsimOptions.h"
#include "tools/PtyPort.h"
#include "tools/RequestLog.h"
#include "tools/SignalPipe.h"
#include "tools/Simulator.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    using namespace devsim;

    std::string message;
    bool helpRequested = false;
    const auto options = ParseDevsimOptions(argc, argv, message, helpRequested);
    if (!options)
    {
        if (helpRequested)
        {
            std::fputs(message.c_str(), stdout);
            return 0;
        }
        std::fprintf(stderr, "marrowby-devsim: %s\n%s", message.c_str(), DevsimUsage().c_str());
        return 2;
    }

    std::string error;
    if (!PtyPort::CheckLinkPath(options->linkPath, error))
    {
        std::fprintf(stderr, "marrowby-devsim: %s\n", error.c_str());
        return 2;
    }

    RequestLog log;
    if (!options->logPath.empty() && !log.Open(options->logPath))
    {
        std::fprintf(stderr, "marrowby-devsim: cannot open log %s: %s\n", options->logPath.c_str(),
                     std::strerror(errno));
        return 2;
    }

    std::signal(SIGPIPE, SIG_IGN);
    SignalPipe signals;
    if (!signals.Install({SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGUSR2}))
    {
        std::perror("marrowby-devsim: signals");
        return 1;
    }

    Simulator simulator(*options, log);
    return simulator.Run(signals);
}
