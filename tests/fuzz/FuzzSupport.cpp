/*
 * Process-wide set-up, failure reporting and a forward-only cursor over the fuzzer's bytes. Failed
 * checks and toolkit assertions both print to stderr and abort. The cursor keeps a pointer, not a
 * copy, so the input must outlive it, and the order of reads decides what each byte means.
 */
#include "tests/fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <wx/debug.h>
#include <wx/init.h>
#include <wx/strconv.h>

namespace
{
void CrashOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                   const wxString& msg)
{
    std::fprintf(stderr, "wx assertion %s in %s (%s:%d): %s\n", cond.utf8_string().c_str(),
                 func.utf8_string().c_str(), file.utf8_string().c_str(), line,
                 msg.utf8_string().c_str());
    std::abort();
}
} // namespace

// The static's initialiser runs on the first call only, so every input may call this.
void StartToolkitOnce()
{
    // Never torn down: the fuzzer ends the process with exit() from any
    // thread, and the toolkit's clean-up then races with the last input.
    static wxInitializer* const toolkit = [] {
        auto* started = new wxInitializer;
        if (!started->IsOk())
        {
            std::fprintf(stderr, "wxWidgets did not start\n");
            std::abort();
        }
        wxSetAssertHandler(CrashOnAssert);
        return started;
    }();
    (void)toolkit;
}

wxString ReceivedText(const std::string& bytes)
{
    // Latin-1 maps each byte to the code point of equal value; the explicit size keeps embedded
    // zeros.
    return wxString(bytes.data(), wxConvISO8859_1, bytes.size());
}

void BrokenPromise(const char* file, int line, const char* promise)
{
    std::fprintf(stderr, "%s:%d: broken: %s\n", file, line, promise);
    std::abort();
}

std::uint8_t FuzzInput::Byte()
{
    // A caller can't tell this from a real zero byte; loops must test Empty().
    if (m_size == 0)
        return 0;
    const std::uint8_t byte = *m_data;
    ++m_data;
    --m_size;
    return byte;
}

std::string FuzzInput::Bytes(std::size_t count)
{
    // Asking for 10 with 3 left takes 3.
    const std::size_t taken = count < m_size ? count : m_size;
    std::string bytes(reinterpret_cast<const char*>(m_data), taken);
    m_data += taken;
    m_size -= taken;
    return bytes;
}

std::string FuzzInput::BytesUntil(char end)
{
    const void* found = m_size ? std::memchr(m_data, end, m_size) : nullptr;
    if (!found)
        return Rest();
    const auto length = static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - m_data);
    std::string bytes = Bytes(length);
    // For "ab,c" and ',', Bytes took "ab"; "c" stays for the next read.
    Byte(); // the separator
    return bytes;
}
