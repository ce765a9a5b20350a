#pragma once

#include "tools/device/DeviceState.h"

#include <ctime>
#include <string>
#include <vector>

namespace devsim
{

// The device's side of the protocol: one request line (without its carriage
// return) in, the lines the device answers with (key and value, without the
// line end) out. Requests that the model does not know, or whose argument is
// malformed, change nothing and get no answer, as on the real device.
class RequestHandler
{
public:
    explicit RequestHandler(DeviceState& state) : m_state(state) {}

    std::vector<std::string> Handle(const std::string& request, std::time_t pcNow);

private:
    DeviceState& m_state;
};

} // namespace devsim
