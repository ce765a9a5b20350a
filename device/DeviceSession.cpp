#include "device/DeviceSession.h"

bool HasArmedCheck(DeviceType model)
{
    return model == DeviceTypes::DeviceStornavelquin;
}

DeviceSession::DeviceSession(SessionListener& listener)
    : m_listener(listener), m_com(std::make_unique<Com>(this, -1))
{
    Bind(ComReceiveEvent, &DeviceSession::OnLine, this);
    m_com->ObserveWrites([this](const WrittenRequest& request) { OnWritten(request); });
    m_com->Open();
}

DeviceSession::~DeviceSession()
{
    m_com->ObserveWrites(nullptr);
    m_com->CommandSetSquawking(false);
}

void DeviceSession::Route(LineTaker& taker, const std::vector<int>& keys)
{
    for (int key : keys)
        m_takers[key - RespFirst] = &taker;
}

void DeviceSession::Attach(SessionOperation& operation)
{
    m_operations.push_back(&operation);
}

void DeviceSession::PauseArmedCheckWhile(std::function<bool()> busy)
{
    m_armedCheckBusy.push_back(std::move(busy));
}

void DeviceSession::PageWantsReportsWhen(std::function<bool()> pageWants)
{
    m_pageWantsReports = std::move(pageWants);
}

void DeviceSession::Tick()
{
    if (!m_com->IsOpen())
        LinkLost();
    if (m_com->IsOpen() && (!m_identified || OperationsAskIdentification()))
        m_com->RequestIDN();
    // The building model's reports wait for the armed check; its answer lost
    // or damaged on the line would otherwise leave them off. Asked again only
    // while the device is not busy answering something else: each write drops
    // a half-received line.
    else if (m_com->IsOpen() && m_armedCheckPending && HasArmedCheck(Model()) && !m_com->OtherWritesHeld() &&
             !ArmedCheckWaits() && !m_watch.Waiting())
        m_com->RequestGetInput();
}

void DeviceSession::LinkLost()
{
    // Typing and save chains were meant for the device that went away, the
    // identification too: told once, not on every tick without a link.
    if (m_identified)
        m_listener.DeviceLost();
    m_connectionLost = m_connectionLost || m_identified;
    m_listener.LinkDown();
    // Nothing the old device reported or was sent counts for the next one.
    m_reported.Forget();
    m_watch.Forget();
    // After the record: an operation's end is said with nothing of the old
    // device left, and before the link opens again nothing of it reaches
    // the next device.
    for (SessionOperation* operation : m_operations)
        operation->LinkLost();
    m_armedCheckPending = true;
    m_identified = false;
    m_com->Open();
}

bool DeviceSession::OperationsAskIdentification() const
{
    for (const SessionOperation* operation : m_operations)
        if (operation->AsksIdentification())
            return true;
    return false;
}

bool DeviceSession::ArmedCheckWaits() const
{
    for (const auto& busy : m_armedCheckBusy)
        if (busy())
            return true;
    return false;
}

bool DeviceSession::TickWrites(Clock::time_point now)
{
    if (!m_watch.OnTick(now))
        return false;
    m_listener.WriteProgressed();
    return true;
}

void DeviceSession::OnWritten(const WrittenRequest& request)
{
    m_listener.WriteSent(request);
    m_watch.OnWritten(request, Clock::now());
    m_listener.WriteProgressed();
}

void DeviceSession::OnLine(ComEvent& event)
{
    const int key = event.GetId();
    const DeviceLine line = DecodeDeviceLine(Model(), key, event.GetString());
    if (key == RespID)
        m_reported.TakeIdentification(Model(), line.text);
    else
        m_reported.Take(line);
    m_listener.LineNoted(line);
    if (m_watch.OnAnswer(line.key, line.number))
        m_listener.WriteProgressed();

    if (key == RespID)
        Identify(line);
    else if (key != RespRI || CheckArmed(line))
        if (key >= RespFirst && key <= RespLast)
            if (LineTaker* taker = m_takers[key - RespFirst])
                taker->TakeLine(line);
    for (SessionOperation* operation : m_operations)
        operation->TakeLine(line);
}

void DeviceSession::Identify(const DeviceLine& line)
{
    const bool first = !m_identified;
    m_identified = true;
    m_connectionLost = false;
    const DeviceType model = Model();
    // A vehicle model reports its input states only while it reports at all.
    if (!HasArmedCheck(model))
        m_armedCheckPending = false;
    m_listener.DeviceIdentified(line, first);
    if (HasArmedCheck(model))
        m_com->RequestGetInput(); // its answer is checked for the armed warning first
    else
        ResumeReports();
    for (SessionOperation* operation : m_operations)
        operation->DeviceIdentified(model, line.text);
}

bool DeviceSession::CheckArmed(const DeviceLine& line)
{
    // A damaged line answers nothing: the armed check waits for one it can
    // read, which the tick asks for again.
    if (!line.number)
        return false;
    const bool checkArmed = m_armedCheckPending;
    // Cleared before the warning: lines handled while it is shown must not
    // raise it a second time.
    m_armedCheckPending = false;
    if (checkArmed && HasArmedCheck(Model()))
    {
        if (*line.number & 1)
            m_listener.ArmedAtConnection();
        ResumeReports();
    }
    return true;
}

bool DeviceSession::ReportsWanted() const
{
    return (m_pageWantsReports && m_pageWantsReports()) || m_transferWantsReports;
}

void DeviceSession::ResumeReports()
{
    if (ReportsWanted())
        m_com->CommandSetSquawking(true);
}

// Back on a page that wants them, the device reports again once its armed
// check is done.
void DeviceSession::PageChanged()
{
    if (!ReportsWanted())
        m_com->CommandSetSquawking(false);
    else if (m_pageWantsReports && m_pageWantsReports() && !m_armedCheckPending)
        m_com->CommandSetSquawking(true);
}

// A settings file needs the reports whatever page is shown; the building
// model's wait for its armed check, the vehicle models have none.
void DeviceSession::TransferWantsReports(bool wanted)
{
    const bool before = ReportsWanted();
    m_transferWantsReports = wanted;
    if (ReportsWanted() == before)
        return;
    if (!wanted)
        m_com->CommandSetSquawking(false);
    else if (!m_armedCheckPending || !HasArmedCheck(Model()))
        m_com->CommandSetSquawking(true);
}
