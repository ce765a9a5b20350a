/*
 * Appends escaped request lines to a file; while none is open, Write drops the text, so callers
 * can log without asking first.
 */
#include "tools/RequestLog.h"

#include "tools/LineReader.h"

namespace devsim
{

RequestLog::~RequestLog()
{
    if (m_file)
        std::fclose(m_file);
}

bool RequestLog::Open(const std::string& path)
{
    m_file = std::fopen(path.c_str(), "a");
    return m_file != nullptr;
}

void RequestLog::Line(const std::string& rawLine)
{
    Write(EscapeForLog(rawLine) + "\n");
}

void RequestLog::Unterminated(const std::string& bytes)
{
    // Nothing was cut off, so no line is due.
    if (!bytes.empty())
        Write(EscapeForLog(bytes) + " [no CR]\n");
}

void RequestLog::Write(const std::string& text)
{
    if (!m_file)
        return;
    std::fputs(text.c_str(), m_file);
    std::fflush(m_file);
}

} // namespace devsim
