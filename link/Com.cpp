#include "link/Com.h"

#include "link/FirmwarePacket.h"
#include "link/ModelNames.h"
#include "link/ResponseKeys.h"

#include <cstring>
#include <memory>
#include <vector>

wxDEFINE_EVENT(ComReceiveEvent, ComEvent);
wxDEFINE_EVENT(ComTimeOutEvent, ComEvent);

namespace
{
constexpr int kReceiveTimerId = 6064;
constexpr int kWatchdogTimerId = 6065;
// Without a descriptor to watch, the link asks the bridge this often.
constexpr int kReceiveTickMs = 1;
constexpr int kWatchdogMs = 250;
constexpr std::uint32_t kReadPiece = 255;
constexpr size_t kMaxRequestLength = 30;

// Bytes become text one to one, so a line split between two reads, or a
// stray byte above 127, can never make a whole chunk of text disappear.
wxString BytesToText(const char* bytes, size_t length)
{
    return wxString(bytes, wxConvISO8859_1, length);
}
} // namespace

wxBEGIN_EVENT_TABLE(Com, wxEvtHandler)
    EVT_TIMER(kReceiveTimerId, Com::OnTimerTimeout)
    EVT_TIMER(kWatchdogTimerId, Com::OnWatchdog)
wxEND_EVENT_TABLE()

Com::Com() : Com(nullptr, -1)
{
}

Com::Com(wxEvtHandler* owner, int id)
    : m_driver(ActiveBridgeDriver()), m_naming(dynamic_cast<const PortNaming*>(&m_driver)),
      m_latency(dynamic_cast<const BridgeLatency*>(&m_driver)), m_id(id),
      m_owner(owner ? owner : this), m_dict(100)
{
    m_rxTimer = new wxTimer(this, kReceiveTimerId);
    m_watchdogTimer = new wxTimer(this, kWatchdogTimerId);
    m_portWatch = std::make_unique<PortWatch>(m_driver, [this] { ReceiveStep(); });
    FillDict();
}

Com::~Com()
{
    CloseHandle();
    delete m_rxTimer;
    delete m_watchdogTimer;
}

void Com::StartReceiving()
{
    StopReceiving();
    // Where the watch cannot start yet (no event loop runs before the main
    // loop), the tick stands in and hands over at its first step in a loop.
    if (m_portWatch->Start(m_handle))
        m_watchdogTimer->Start(kWatchdogMs, wxTIMER_CONTINUOUS);
    else
        m_rxTimer->Start(kReceiveTickMs, wxTIMER_CONTINUOUS);
}

void Com::StopReceiving()
{
    m_portWatch->Stop();
    m_watchdogTimer->Stop();
    m_rxTimer->Stop();
}

void Com::FillDict()
{
    size_t count = 0;
    const ResponseKey* keys = ResponseKeys(count);
    for (size_t i = 0; i < count; ++i)
        m_dict[keys[i].key] = keys[i].id;
}

bool Com::DriverMissing() const
{
    const auto* presence = dynamic_cast<const DriverPresence*>(&m_driver);
    return presence && presence->DriverMissing();
}

wxString Com::PortName() const
{
    if (!IsOpen() || !m_naming)
        return wxString();
    return wxString::FromUTF8(m_naming->PortName(m_handle));
}

wxString Com::SerialNumber() const
{
    return IsOpen() ? m_serialNumber : wxString();
}

std::optional<int> Com::LatencyTimerMs() const
{
    if (!IsOpen() || !m_latency)
        return std::nullopt;
    return m_latency->LatencyTimerMs(m_handle);
}

void Com::SetOwner(wxEvtHandler* owner, int id)
{
    m_owner = owner;
    m_id = id;
}

void Com::CloseHandle()
{
    StopReceiving();
    if (m_handle)
        m_driver.FT_Close(m_handle);
    m_handle = nullptr;
    m_status = kBridgeDeviceNotOpened;
    m_serialNumber.clear();
}

void Com::Close()
{
    if (IsOpen())
        CloseHandle();
}

bool Com::Open()
{
    // A link lost in the receive tick keeps its handle; release it first so
    // that every unplug does not leave a descriptor and a busy device node.
    if (m_handle)
        CloseHandle();
    m_foundInUse = false;

    std::uint32_t count = 0;
    if (m_driver.FT_CreateDeviceInfoList(&count) != kBridgeOk)
        return false;
    std::vector<BridgeDeviceRecord> records(count);
    if (count == 0 || m_driver.FT_GetDeviceInfoList(records.data(), &count) != kBridgeOk)
        return false;

    int chosen = -1;
    DeviceType model = DeviceNone;
    bool heldUnnamed = false;
    for (std::uint32_t i = 0; i < count && i < records.size() && chosen < 0; ++i)
    {
        const std::string description(records[i].description,
                                      strnlen(records[i].description, sizeof records[i].description));
        // The bridge's description is the model's name, exactly.
        if (const std::optional<DeviceType> named = ModelNamed(wxString::FromUTF8(description)))
        {
            chosen = static_cast<int>(i);
            model = *named;
        }
        else if (description.empty() && (records[i].flags & kBridgeRecordOpenElsewhere))
            heldUnnamed = true;
    }
    if (chosen < 0)
    {
        // A bridge that cannot name a device another program holds lists it
        // unnamed; it may well be the fog generator a window has open.
        m_foundInUse = heldUnnamed;
        return false;
    }

    m_deviceType = model;
    BridgeHandle handle = nullptr;
    m_status = m_driver.FT_Open(chosen, &handle);
    if (m_status != kBridgeOk)
    {
        m_foundInUse = m_status == kBridgeDeviceBusy;
        return false;
    }
    m_handle = handle;
    const BridgeDeviceRecord& opened = records[static_cast<std::size_t>(chosen)];
    m_serialNumber = wxString::FromUTF8(opened.serialNumber, strnlen(opened.serialNumber, sizeof opened.serialNumber));

    if (m_driver.FT_SetBaudRate(m_handle, 38400) != kBridgeOk ||
        m_driver.FT_SetDataCharacteristics(m_handle, kBridgeBits8, kBridgeStopBits1,
                                           kBridgeParityNone) != kBridgeOk)
    {
        CloseHandle();
        return false;
    }
    DrainReceiveQueue();
    StartReceiving();
    return true;
}

void Com::DrainReceiveQueue()
{
    std::uint32_t waiting = 0;
    if (m_driver.FT_GetStatus(m_handle, &waiting, nullptr, nullptr) != kBridgeOk)
        return;
    char discard[kReadPiece];
    while (waiting > 0)
    {
        std::uint32_t got = 0;
        const std::uint32_t piece = waiting < kReadPiece ? waiting : kReadPiece;
        if (m_driver.FT_Read(m_handle, discard, piece, &got) != kBridgeOk || got == 0)
            return;
        waiting -= got < waiting ? got : waiting;
    }
}

void Com::OnTimerTimeout(wxTimerEvent&)
{
    if (!WatchesPort() && IsOpen() && m_portWatch->CanWatch(m_handle))
        StartReceiving();
    ReceiveStep();
}

void Com::OnWatchdog(wxTimerEvent&)
{
    ReceiveStep();
}

void Com::ReceiveStep()
{
    if (!IsOpen())
    {
        StopReceiving();
        return;
    }

    // Only the receive count is used: the transmit queue costs another system
    // call on every step.
    std::uint32_t waiting = 0;
    std::uint32_t got = 0;
    BridgeStatus status = m_driver.FT_GetStatus(m_handle, &waiting, nullptr, nullptr);
    if (status == kBridgeOk && waiting > 0)
    {
        char bytes[kReadPiece + 1];
        status = m_driver.FT_Read(m_handle, bytes, waiting < kReadPiece ? waiting : kReadPiece, &got);
        if (status == kBridgeOk)
            m_rxBuffer.Append(BytesToText(bytes, got));
    }
    if (status != kBridgeOk)
    {
        m_status = status;
        StopReceiving();
        return;
    }
    if (WatchesPort() && got < waiting)
        m_portWatch->BytesLeftWaiting();

    ReceivedLine line;
    if (!m_rxBuffer.CutLine(line))
        return;
    const cmds::const_iterator known = m_dict.find(line.key);
    auto* event = new ComEvent(ComReceiveEvent, known == m_dict.end() ? 0 : known->second);
    event->SetString(line.value);
    event->SetEventObject(this);
    wxQueueEvent(m_owner, event);
    // One line per step; the port stays quiet about lines already read.
    if (WatchesPort() && m_rxBuffer.HasCompleteLine())
        m_portWatch->ReadyAgainSoon();
}

bool Com::WriteBytes(const char* bytes, std::uint32_t length)
{
    std::uint32_t written = 0;
    if (m_driver.FT_Write(m_handle, bytes, length, &written) != kBridgeOk)
        return false;
    // A partly received line belonged to an earlier request.
    m_rxBuffer.Clear();
    return true;
}

bool Com::WriteRequest(const wxString& text, std::optional<WrittenRequest> written)
{
    return !m_otherWritesHeld && WriteText(text, written);
}

bool Com::WriteText(const wxString& text, std::optional<WrittenRequest> written)
{
    if (!IsOpen() || text.length() > kMaxRequestLength)
        return false;
    const wxCharBuffer bytes = (text + "\r").mb_str(wxConvISO8859_1);
    if (!WriteBytes(bytes.data(), static_cast<std::uint32_t>(std::strlen(bytes.data()))))
        return false;
    if (written && m_writeObserver)
        m_writeObserver(*written);
    return true;
}

// Asked while other writes are held too: an update goes on only with the
// model it was started for.
bool Com::RequestIDN() { return WriteText("ID", std::nullopt); }
bool Com::RequestGetInput() { return WriteRequest("RI"); }
bool Com::RequestJournal() { return WriteRequest("RJ"); }
bool Com::RequestSetPoint() { return WriteRequest("HS"); }
bool Com::RequestGetDateTime() { return WriteRequest("RD"); }
// The closing request of a firmware update goes out while other writes are held.
bool Com::CommandReset() { return WriteText("FR", std::nullopt); }
bool Com::CommandResetError() { return WriteRequest("SE0000", SingleWrite(RequestKind::ErrorReset)); }
bool Com::CommandClearJournal() { return WriteRequest("JC"); }
bool Com::CommandClearTempJournal() { return WriteRequest("JT"); }
bool Com::CommandServiceFinished()
{
    return WriteRequest("SS", SingleWrite(RequestKind::ServiceFinished));
}
bool Com::CommandSetEnableTB(bool on)
{
    return WriteRequest(RequestText::EnableTB(on), SingleWrite(RequestKind::TestButton));
}
bool Com::CommandSetSquawking(bool on) { return WriteRequest(RequestText::Squawking(on)); }
bool Com::CommandSetMode(char mode)
{
    return WriteRequest(RequestText::Mode(mode), SingleWrite(RequestKind::Mode));
}
bool Com::CommandSetDelay(short delay)
{
    return WriteRequest(RequestText::Delay(delay), WrittenRequest{RequestKind::Delays, 0, kDelayValues});
}
bool Com::CommandSetFogDelay(short delay)
{
    return WriteRequest(RequestText::FogDelay(delay),
                        WrittenRequest{RequestKind::Delays, 1, kDelayValues});
}

bool Com::CommandSetOutput(unsigned char output)
{
    const std::optional<wxString> text = RequestText::Output(output);
    return text && WriteRequest(*text, SingleWrite(RequestKind::OutputTest));
}

bool Com::CommandSetSequences(int index, long value)
{
    // Only the nine values of the sequence are a save the device confirms.
    std::optional<WrittenRequest> written;
    if (index >= 0 && index < kSequenceValues)
        written = WrittenRequest{RequestKind::Sequence, index, kSequenceValues};
    return WriteRequest(RequestText::Sequence(index, value), written);
}

bool Com::CommandSetFluidThreshold(unsigned char threshold)
{
    return WriteRequest(RequestText::FluidThreshold(threshold), SingleWrite(RequestKind::Threshold));
}

bool Com::CommandSetHemSetpiont(long setpoint)
{
    // The device answers a read of the setpoint as it answers this write:
    // only its answer with this value confirms it.
    return WriteRequest(RequestText::HemSetpoint(setpoint),
                        WrittenRequest{RequestKind::HemSetpoint, 0, 1, setpoint});
}

bool Com::CommandSetBatteryInterval(BatteryInterval kind, unsigned char hour, unsigned char weekday,
                                    unsigned char day)
{
    // The request's first byte is its kind; kind 5 starts a test at once.
    const bool testNow = (static_cast<unsigned>(kind) & 0xffU) == BatteryIntervalTestNow;
    return WriteRequest(RequestText::BatteryInterval(kind, hour, weekday, day),
                        SingleWrite(testNow ? RequestKind::BatteryTest : RequestKind::BatterySchedule));
}

bool Com::CommandSetDateTime(wxDateTime& when)
{
    return WriteRequest(RequestText::DateTime(m_deviceType, when), SingleWrite(RequestKind::Clock));
}

bool Com::CommandSetConf(const ConfFlags& flags)
{
    // Encoded once, for the request and for those who name what it changes.
    const long word = EncodeConfigWord(m_deviceType, flags);
    return WriteRequest(RequestText::Configuration(word),
                        WrittenRequest{RequestKind::Configuration, 0, 1, std::nullopt, word});
}

bool Com::CommandSendFWPkt(short address, const unsigned char* data, int length)
{
    if (!IsOpen())
        return false;
    const std::string packet = FirmwarePacket(static_cast<unsigned short>(address), data, length);
    return WriteBytes(packet.data(), static_cast<std::uint32_t>(packet.size()));
}
