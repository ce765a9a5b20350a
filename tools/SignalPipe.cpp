/*
 * Install routes the given signals to a handler that writes each number as one byte into a pipe,
 * and Take empties that pipe from ordinary code. The handler gets no object, so it finds the pipe
 * through a file-level descriptor, which is set before any handler is registered.
 */
#include "tools/SignalPipe.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace devsim
{
namespace
{

volatile int g_signalWriteFd = -1;

extern "C" void ForwardSignal(int signal)
{
    // The write may change errno, which the interrupted code may be about to read.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t ignored = ::write(g_signalWriteFd, &byte, 1);
    errno = savedErrno;
}

} // namespace

SignalPipe::~SignalPipe()
{
    if (m_readFd >= 0)
    {
        ::close(m_readFd);
        ::close(m_writeFd);
    }
}

bool SignalPipe::Install(std::initializer_list<int> signals)
{
    int fds[2];
    // Non-blocking, so a full pipe cannot hang the handler and Take returns once the pipe is
    // empty.
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0)
        return false;
    m_readFd = fds[0];
    m_writeFd = fds[1];
    g_signalWriteFd = m_writeFd;

    struct sigaction action{};
    action.sa_handler = ForwardSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : signals)
        if (::sigaction(signal, &action, nullptr) != 0)
            return false;
    return true;
}

std::vector<int> SignalPipe::Take()
{
    std::vector<int> arrived;
    unsigned char bytes[32];
    ssize_t count;
    while ((count = ::read(m_readFd, bytes, sizeof bytes)) > 0)
        arrived.insert(arrived.end(), bytes, bytes + count);
    return arrived;
}

} // namespace devsim
