/*
 * Splits a byte stream into lines across calls: Feed keeps an unfinished tail for the next call,
 * and TakeUnterminated hands that tail over when no more is to come. The two free functions work
 * on a line already cut and share no state with the reader.
 */
#include "tools/LineReader.h"

#include <cstdio>

namespace devsim
{

std::vector<std::string> LineReader::Feed(const char* data, std::size_t size)
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < size; ++i)
    {
        if (data[i] == '\r')
        {
            lines.push_back(std::move(m_pending));
            // A moved-from string has unspecified content, so it is emptied explicitly.
            m_pending.clear();
            continue;
        }
        m_pending += data[i];
        // If a carriage return follows exactly 128 bytes, it yields a further, empty line.
        if (m_pending.size() >= kMaxLine)
        {
            lines.push_back(std::move(m_pending));
            m_pending.clear();
        }
    }
    return lines;
}

std::string LineReader::TakeUnterminated()
{
    std::string rest = std::move(m_pending);
    m_pending.clear();
    return rest;
}

std::string RequestText(const std::string& rawLine)
{
    const std::size_t start = rawLine.find_first_not_of('\n');
    return start == std::string::npos ? std::string() : rawLine.substr(start);
}

std::string EscapeForLog(const std::string& bytes)
{
    std::string text;
    for (char c : bytes)
    {
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped too, as \x5C, so that a received "\x0A" in plain text cannot
        // pass for an escaped line feed.
        if (byte >= 0x20 && byte < 0x7F && c != '\\')
        {
            text += c;
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
        text += escaped;
    }
    return text;
}

} // namespace devsim
