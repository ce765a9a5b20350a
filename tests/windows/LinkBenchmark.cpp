// The Windows COM-port bridge's part of a line's way, under Wine against a
// device on a pseudo-terminal, without the toolkit:
//   marrowby-windows-link-benchmark SECONDS_QUIET
// The device (setup/benchmark-windows-link.sh), asked once, writes lines "RI<ns>\r\n",
// stamped with the monotonic clock that Wine's performance counter also
// reads. The bridge's reader wakes this program's main thread through its
// message queue, as it wakes the window's through the toolkit's event queue,
// and the main thread reads and cuts the line with the link's driver calls.
// Then the device falls quiet and the process's CPU time is measured.
#include "link/bridge/WindowsComPortBridge.h"
#include "tests/windows/WindowsClocks.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr UINT kWake = WM_APP + 1;
} // namespace

int main(int argc, char** argv)
{
    const int quietSeconds = argc > 1 ? std::atoi(argv[1]) : 10;
    WindowsComPortBridge bridge;
    std::uint32_t count = 0;
    bridge.FT_CreateDeviceInfoList(&count);
    std::vector<BridgeDeviceRecord> records(count);
    BridgeHandle handle = nullptr;
    if (count == 0 || bridge.FT_GetDeviceInfoList(records.data(), &count) != kBridgeOk ||
        bridge.FT_Open(0, &handle) != kBridgeOk || bridge.FT_SetBaudRate(handle, 38400) != kBridgeOk ||
        bridge.FT_SetDataCharacteristics(handle, 8, 0, 0) != kBridgeOk)
    {
        std::fprintf(stderr, "no device on the ports of MARROWBY_PORTS\n");
        return 2;
    }
    MSG message;
    ::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE); // the thread's queue exists from here
    const DWORD mainThread = ::GetCurrentThreadId();
    bridge.StartArrivalNotice(handle, [mainThread] { ::PostThreadMessageW(mainThread, kWake, 0, 0); });
    std::uint32_t written = 0;
    bridge.FT_Write(handle, "ID\r", 3, &written); // the device starts sending

    // Lines until the device has been quiet for a second, then the quiet.
    std::string received;
    std::vector<double> latencies;
    double lastLine = NowNs();
    UINT_PTR quietCheck = ::SetTimer(nullptr, 0, 100, nullptr);
    double quietFrom = -1, cpuFrom = 0;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0)
    {
        if (message.message == kWake)
        {
            std::uint32_t waiting = 0, got = 0;
            if (bridge.FT_GetStatus(handle, &waiting, nullptr, nullptr) != kBridgeOk)
                break;
            char bytes[255];
            while (waiting > 0 &&
                   bridge.FT_Read(handle, bytes, std::min<std::uint32_t>(waiting, sizeof bytes), &got) == kBridgeOk &&
                   got > 0)
            {
                received.append(bytes, got);
                waiting -= got;
            }
            for (std::size_t end; (end = received.find('\n')) != std::string::npos; received.erase(0, end + 1))
            {
                const double now = NowNs();
                if (received.compare(0, 2, "RI") == 0)
                    latencies.push_back((now - std::strtod(received.c_str() + 2, nullptr)) / 1e6);
                lastLine = now;
            }
        }
        else if (message.message == WM_TIMER && quietFrom < 0 && !latencies.empty() && NowNs() - lastLine > 1e9)
        {
            ::KillTimer(nullptr, quietCheck);
            quietFrom = NowNs();
            cpuFrom = ProcessCpuSeconds();
            quietCheck = ::SetTimer(nullptr, 0, quietSeconds * 1000, nullptr);
        }
        else if (message.message == WM_TIMER && quietFrom >= 0)
            break;
    }
    const double quietCpu = ProcessCpuSeconds() - cpuFrom;
    const double quietWall = (NowNs() - quietFrom) / 1e9;
    bridge.StopArrivalNotice(handle);
    bridge.FT_Close(handle);
    if (latencies.size() < 10 || quietFrom < 0)
    {
        std::fprintf(stderr, "too few lines (%zu)\n", latencies.size());
        return 1;
    }
    std::sort(latencies.begin(), latencies.end());
    std::printf("COM-port bridge: %zu lines, device write to the main thread: median %.3f ms, "
                "95th percentile %.3f ms, slowest %.3f ms\n",
                latencies.size(), latencies[latencies.size() / 2], latencies[latencies.size() * 95 / 100],
                latencies.back());
    std::printf("Quiet device: %.2f %% of one core over %.0f s\n", 100 * quietCpu / quietWall, quietWall);
    return 0;
}
