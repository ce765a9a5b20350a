#pragma once

// What every fuzz target shares: the toolkit started once, a broken promise
// reported like a crash, and a reader that takes the input apart.

#include <cstddef>
#include <cstdint>
#include <string>
#include <wx/string.h>

// Starts the toolkit's base library once per process, as the unit tests do,
// and turns its assertions into crashes: an assertion a device's bytes can
// reach is a finding.
void StartToolkitOnce();

// Received bytes as the link turns them into text: one character per byte.
wxString ReceivedText(const std::string& bytes);

// Prints what broke and aborts, so that the fuzzer keeps the input.
[[noreturn]] void BrokenPromise(const char* file, int line, const char* promise);

#define FUZZ_CHECK(promise)                                                                        \
    do                                                                                             \
    {                                                                                              \
        if (!(promise))                                                                            \
            BrokenPromise(__FILE__, __LINE__, #promise);                                           \
    } while (false)

// The fuzzer's input, taken from the front: a byte for a choice, a run of
// bytes for a value. An exhausted input gives zeros and empty strings.
class FuzzInput
{
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    bool Empty() const { return m_size == 0; }
    std::uint8_t Byte();
    // The next `count` bytes, or fewer when the input ends.
    std::string Bytes(std::size_t count);
    // Up to and without the next byte `end` (dropped), or the rest.
    std::string BytesUntil(char end);
    std::string Rest() { return Bytes(m_size); }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
};
