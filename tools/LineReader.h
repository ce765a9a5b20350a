#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace devsim
{

// Cuts the bytes the tool writes into request lines. A request ends with a
// carriage return; the raw line is kept exactly (for the request log), and
// RequestText gives what the device acts on.
class LineReader
{
public:
    // The complete lines in these bytes, without their carriage returns. A run
    // of kMaxLine bytes without one is handed on as a line of its own, so that
    // garbage cannot grow the buffer without bound.
    std::vector<std::string> Feed(const char* data, std::size_t size);

    // Bytes received after the last carriage return; empties the reader.
    std::string TakeUnterminated();

    static constexpr std::size_t kMaxLine = 128; // the longest request has 40

private:
    std::string m_pending;
};

// The request a raw line carries: a terminal program may end its lines with CR
// LF, so line feeds in front of the request are dropped.
std::string RequestText(const std::string& rawLine);

// Printable ASCII as it is, every other byte as \xHH, so that one log line
// shows one received line byte for byte.
std::string EscapeForLog(const std::string& bytes);

} // namespace devsim
