#pragma once

#include <initializer_list>
#include <vector>

namespace devsim
{

// Turns signals into bytes on a pipe that the main loop polls, so signal
// handling happens in the loop and not inside a handler. One per process.
class SignalPipe
{
public:
    SignalPipe() = default;
    ~SignalPipe();
    SignalPipe(const SignalPipe&) = delete;
    SignalPipe& operator=(const SignalPipe&) = delete;

    bool Install(std::initializer_list<int> signals);
    int ReadFd() const { return m_readFd; }
    // The signals that arrived since the last call, in order.
    std::vector<int> Take();

private:
    int m_readFd = -1;
    int m_writeFd = -1;
};

} // namespace devsim
