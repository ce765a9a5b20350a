#pragma once

#include <windows.h>

// The clocks the Windows benchmarks read.

// Nanoseconds of the performance counter, which under Wine reads the same
// raw monotonic clock as the Linux devices that stamp their lines with it.
inline double NowNs()
{
    LARGE_INTEGER frequency, counter;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&counter);
    return counter.QuadPart * (1e9 / frequency.QuadPart);
}

// The process's CPU time so far, user and kernel, in seconds.
inline double ProcessCpuSeconds()
{
    FILETIME created, exited, kernel, user;
    if (!::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user))
        return 0;
    const auto seconds = [](const FILETIME& time) {
        return ((static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}
