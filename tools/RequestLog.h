#pragma once

#include <cstdio>
#include <string>

namespace devsim
{

// The --log file: one line per request line received, exactly as the tool
// wrote it minus the carriage return (bytes outside printable ASCII escaped as
// \xHH), flushed at once so that a test can read it while the simulator runs.
// Bytes cut off without a carriage return (by an unplug) get a line of their
// own ending in " [no CR]".
class RequestLog
{
public:
    RequestLog() = default;
    ~RequestLog();
    RequestLog(const RequestLog&) = delete;
    RequestLog& operator=(const RequestLog&) = delete;

    // Appends to the file; false (with errno set) if it cannot be opened.
    bool Open(const std::string& path);

    void Line(const std::string& rawLine);
    void Unterminated(const std::string& bytes);

private:
    void Write(const std::string& text);

    std::FILE* m_file = nullptr;
};

} // namespace devsim
