// The Windows bridges without the window: the driver library bridge against
// the stand-in library the tests build (calls passed through in the link's
// order, the record layout, a missing or incomplete library, failing calls,
// the library's arrival event).
#include "link/bridge/WindowsFtdiLibraryBridge.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <windows.h>

namespace
{
// The stand-ins are built beside this program.
std::wstring BesideProgram(const wchar_t* file)
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring beside(path);
    return beside.substr(0, beside.find_last_of(L"\\/") + 1) + file;
}

// The stand-in's own functions, from the module the bridge loaded.
class StandIn
{
public:
    explicit StandIn(const wchar_t* file = L"StandInDriverLibrary.dll")
        : m_path(BesideProgram(file)), m_module(::LoadLibraryW(m_path.c_str()))
    {
        Find(m_reset, "StandIn_Reset")();
    }
    ~StandIn() { ::FreeLibrary(m_module); }

    const wchar_t* Path() const { return m_path.c_str(); }
    void AddDevice(const char* description) { Find(m_add, "StandIn_AddDevice")(description); }
    void Fail(const char* function, ULONG status) { Find(m_fail, "StandIn_Fail")(function, status); }
    void Arrive(int device, const char* bytes) { Find(m_arrive, "StandIn_Arrive")(device, bytes); }
    void HoldElsewhere(int device) { Find(m_hold, "StandIn_HoldElsewhere")(device); }
    std::string Calls()
    {
        char text[4096] = {};
        Find(m_calls, "StandIn_Calls")(text, sizeof text);
        return text;
    }
    std::string Written(int device)
    {
        char text[4096] = {};
        Find(m_written, "StandIn_Written")(device, text, sizeof text);
        return text;
    }

private:
    template <typename Function> Function Find(Function& slot, const char* name)
    {
        if (!slot)
            slot = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(::GetProcAddress(m_module, name)));
        return slot;
    }

    std::wstring m_path;
    HMODULE m_module;
    void(WINAPI* m_reset)() = nullptr;
    void(WINAPI* m_add)(const char*) = nullptr;
    void(WINAPI* m_fail)(const char*, ULONG) = nullptr;
    void(WINAPI* m_arrive)(int, const char*) = nullptr;
    void(WINAPI* m_hold)(int) = nullptr;
    void(WINAPI* m_calls)(char*, DWORD) = nullptr;
    void(WINAPI* m_written)(int, char*, DWORD) = nullptr;
};

// What the link does with a device: list, open the first, set the line, ask,
// read, write, close.
std::string Description(const BridgeDeviceRecord& record)
{
    return std::string(record.description, strnlen(record.description, sizeof record.description));
}

TEST(WindowsFtdiLibraryBridge, PassesTheLinksCallsThroughInItsOrder)
{
    StandIn standIn;
    standIn.AddDevice("Other");
    standIn.AddDevice("PellomarixXL");
    WindowsFtdiLibraryBridge bridge(standIn.Path());
    ASSERT_TRUE(bridge.IsLoaded());

    std::uint32_t count = 0;
    ASSERT_EQ(bridge.FT_CreateDeviceInfoList(&count), kBridgeOk);
    ASSERT_EQ(count, 2u);
    std::vector<BridgeDeviceRecord> records(count);
    ASSERT_EQ(bridge.FT_GetDeviceInfoList(records.data(), &count), kBridgeOk);
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(Description(records[0]), "Other");
    EXPECT_EQ(Description(records[1]), "PellomarixXL") << "the description is read from byte 32";
    EXPECT_EQ(std::string(records[1].serialNumber, sizeof records[1].serialNumber), std::string("FT0000SERIALNUM", 16))
        << "the serial number as the library wrote it, from byte 16";

    BridgeHandle handle = nullptr;
    ASSERT_EQ(bridge.FT_Open(1, &handle), kBridgeOk);
    EXPECT_EQ(bridge.LatencyTimerMs(handle), kQuickLatencyTimerMs) << "lowered at opening";
    EXPECT_EQ(bridge.FT_SetBaudRate(handle, 38400), kBridgeOk);
    EXPECT_EQ(bridge.FT_SetDataCharacteristics(handle, kBridgeBits8, kBridgeStopBits1, kBridgeParityNone), kBridgeOk);
    standIn.Arrive(1, "RI5\r\n");
    std::uint32_t waiting = 0;
    EXPECT_EQ(bridge.FT_GetStatus(handle, &waiting, nullptr, nullptr), kBridgeOk)
        << "the link asks for the receive count only";
    EXPECT_EQ(waiting, 5u);
    char bytes[8] = {};
    std::uint32_t got = 0;
    EXPECT_EQ(bridge.FT_Read(handle, bytes, waiting, &got), kBridgeOk);
    EXPECT_EQ(std::string(bytes, got), "RI5\r\n");
    std::uint32_t written = 0;
    EXPECT_EQ(bridge.FT_Write(handle, "ID\r", 3, &written), kBridgeOk);
    EXPECT_EQ(standIn.Written(1), "ID\r");
    EXPECT_EQ(bridge.FT_Close(handle), kBridgeOk);

    EXPECT_EQ(standIn.Calls(), "FT_CreateDeviceInfoList\n"
                               "FT_GetDeviceInfoList(2)\n"
                               "FT_Open(1)\n"
                               "FT_SetLatencyTimer(2)\n"
                               "FT_SetBaudRate(38400)\n"
                               "FT_SetDataCharacteristics(8,0,0)\n"
                               "FT_GetStatus\n"
                               "FT_Read(5)\n"
                               "FT_Write(3)\n"
                               "FT_Close\n");
}

TEST(WindowsFtdiLibraryBridge, ALibraryThatIsMissingOrIncompleteIsNotUsed)
{
    for (const wchar_t* file : {L"NoSuchDriverLibrary.dll", L"StandInWithoutClose.dll"})
    {
        WindowsFtdiLibraryBridge bridge(BesideProgram(file).c_str());
        EXPECT_FALSE(bridge.IsLoaded());
        std::uint32_t count = 7;
        EXPECT_NE(bridge.FT_CreateDeviceInfoList(&count), kBridgeOk);
        BridgeHandle handle = nullptr;
        EXPECT_NE(bridge.FT_Open(0, &handle), kBridgeOk);
        EXPECT_FALSE(bridge.CanNoticeArrivals(&count));
    }
}

struct FailingCall
{
    const char* name;
    const char* function;
    ULONG status;
};

class WindowsFtdiLibraryBridgeFailure : public ::testing::TestWithParam<FailingCall>
{
};

// Each call's failure reaches the link with the library's own status.
TEST_P(WindowsFtdiLibraryBridgeFailure, ReachesTheLinkUnchanged)
{
    const FailingCall& failing = GetParam();
    StandIn standIn;
    standIn.AddDevice("Pellomarix");
    standIn.Arrive(0, "x");
    standIn.Fail(failing.function, failing.status);
    WindowsFtdiLibraryBridge bridge(standIn.Path());

    std::uint32_t count = 0;
    std::vector<BridgeDeviceRecord> records(1);
    BridgeHandle handle = nullptr;
    std::uint32_t waiting = 0, moved = 0;
    char byte = 0;
    const BridgeStatus results[] = {
        bridge.FT_CreateDeviceInfoList(&count),
        bridge.FT_GetDeviceInfoList(records.data(), &(count = 1)),
        bridge.FT_Open(0, &handle),
        bridge.FT_SetBaudRate(handle, 38400),
        bridge.FT_SetDataCharacteristics(handle, 8, 0, 0),
        bridge.FT_GetStatus(handle, &waiting, nullptr, nullptr),
        bridge.FT_Read(handle, &byte, 1, &moved),
        bridge.FT_Write(handle, "ID\r", 3, &moved),
        bridge.FT_Close(handle),
    };
    const char* const functions[] = {"FT_CreateDeviceInfoList", "FT_GetDeviceInfoList", "FT_Open",
                                     "FT_SetBaudRate", "FT_SetDataCharacteristics", "FT_GetStatus",
                                     "FT_Read", "FT_Write", "FT_Close"};
    // The calls before the failing one went through; what follows a failed
    // open has no handle and is not the point here.
    for (std::size_t i = 0; i < std::size(results); ++i)
    {
        if (std::string(functions[i]) == failing.function)
        {
            EXPECT_EQ(results[i], failing.status) << functions[i];
            break;
        }
        EXPECT_EQ(results[i], kBridgeOk) << functions[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Calls, WindowsFtdiLibraryBridgeFailure,
                         ::testing::Values(FailingCall{"List", "FT_CreateDeviceInfoList", kBridgeOtherError},
                                           FailingCall{"Records", "FT_GetDeviceInfoList", kBridgeIoError},
                                           FailingCall{"Open", "FT_Open", kBridgeDeviceNotOpened},
                                           FailingCall{"Baud", "FT_SetBaudRate", kBridgeInvalidBaudRate},
                                           FailingCall{"Line", "FT_SetDataCharacteristics", kBridgeIoError},
                                           FailingCall{"Status", "FT_GetStatus", kBridgeIoError},
                                           FailingCall{"Read", "FT_Read", kBridgeIoError},
                                           FailingCall{"Write", "FT_Write", kBridgeIoError},
                                           FailingCall{"Close", "FT_Close", kBridgeInvalidHandle}),
                         CaseName());

// Waits up to five seconds for the thread to be woken: a bound against a hang, not a speed check.
bool WokenSoon(const std::atomic<int>& wakes, int expected)
{
    for (int i = 0; i < 500 && wakes < expected; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return wakes >= expected;
}

TEST(WindowsFtdiLibraryBridge, ArrivingBytesWakeTheLinkUntilTheNoticeStops)
{
    StandIn standIn;
    standIn.AddDevice("Pellomarix");
    WindowsFtdiLibraryBridge bridge(standIn.Path());
    std::uint32_t count = 0;
    std::vector<BridgeDeviceRecord> records(1);
    BridgeHandle handle = nullptr;
    bridge.FT_CreateDeviceInfoList(&count);
    bridge.FT_GetDeviceInfoList(records.data(), &count);
    ASSERT_EQ(bridge.FT_Open(0, &handle), kBridgeOk);

    std::atomic<int> wakes{0};
    ASSERT_TRUE(bridge.CanNoticeArrivals(handle));
    ASSERT_TRUE(bridge.StartArrivalNotice(handle, [&wakes] { ++wakes; }));
    standIn.Arrive(0, "RI5\r\n");
    EXPECT_TRUE(WokenSoon(wakes, 1));

    bridge.StopArrivalNotice(handle);
    const int before = wakes;
    standIn.Arrive(0, "RO3\r\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(wakes, before) << "no wake after the notice stopped";

    // Watched again (the link reopens its watch): the library is asked once per handle.
    ASSERT_TRUE(bridge.StartArrivalNotice(handle, [&wakes] { ++wakes; }));
    standIn.Arrive(0, "RD1\r\n");
    EXPECT_TRUE(WokenSoon(wakes, before + 1));
    EXPECT_EQ(bridge.FT_Close(handle), kBridgeOk) << "closing ends the waiting thread too";
    const std::string calls = standIn.Calls();
    EXPECT_EQ(calls.find("FT_SetEventNotification(1)"), calls.rfind("FT_SetEventNotification(1)"));
}

TEST(WindowsFtdiLibraryBridge, ALibraryWithoutEventNotificationLeavesTheLinkToItsTick)
{
    StandIn standIn(L"StandInWithoutExtras.dll");
    standIn.AddDevice("Pellomarix");
    WindowsFtdiLibraryBridge bridge(standIn.Path());
    ASSERT_TRUE(bridge.IsLoaded());
    std::uint32_t count = 0;
    std::vector<BridgeDeviceRecord> records(1);
    BridgeHandle handle = nullptr;
    bridge.FT_CreateDeviceInfoList(&count);
    bridge.FT_GetDeviceInfoList(records.data(), &count);
    ASSERT_EQ(bridge.FT_Open(0, &handle), kBridgeOk);
    EXPECT_FALSE(bridge.CanNoticeArrivals(handle));
    EXPECT_FALSE(bridge.StartArrivalNotice(handle, [] {}));
    EXPECT_EQ(bridge.LatencyTimerMs(handle), std::nullopt) << "the timer could not be set";
    bridge.FT_Close(handle);
}

TEST(WindowsFtdiLibraryBridge, ARefusedLatencyTimerLeavesTheDeviceUsable)
{
    StandIn standIn;
    standIn.AddDevice("Pellomarix");
    standIn.Fail("FT_SetLatencyTimer", kBridgeInvalidParameter);
    WindowsFtdiLibraryBridge bridge(standIn.Path());
    std::uint32_t count = 0;
    std::vector<BridgeDeviceRecord> records(1);
    BridgeHandle handle = nullptr;
    bridge.FT_CreateDeviceInfoList(&count);
    bridge.FT_GetDeviceInfoList(records.data(), &count);
    ASSERT_EQ(bridge.FT_Open(0, &handle), kBridgeOk);
    EXPECT_EQ(bridge.LatencyTimerMs(handle), std::nullopt);
    EXPECT_EQ(bridge.FT_SetBaudRate(handle, 38400), kBridgeOk);
    EXPECT_EQ(bridge.FT_Close(handle), kBridgeOk);
}

// Another program opened the device after this one listed it: the library
// refuses to open it as it refuses any failure, and its fresh list says why.
TEST(WindowsFtdiLibraryBridge, ADeviceOpenElsewhereIsBusyNotMissing)
{
    StandIn standIn;
    standIn.AddDevice("Pellomarix");
    standIn.AddDevice("Stornavelquin");
    WindowsFtdiLibraryBridge bridge(standIn.Path());
    std::uint32_t count = 0;
    std::vector<BridgeDeviceRecord> records(2);
    bridge.FT_CreateDeviceInfoList(&count);
    bridge.FT_GetDeviceInfoList(records.data(), &count);

    standIn.HoldElsewhere(1);
    BridgeHandle handle = nullptr;
    EXPECT_EQ(bridge.FT_Open(1, &handle), kBridgeDeviceBusy);
    standIn.Fail("FT_Open", kBridgeDeviceNotOpened);
    EXPECT_EQ(bridge.FT_Open(0, &handle), kBridgeDeviceNotOpened) << "a device nobody holds failed for its own reasons";
}
} // namespace
