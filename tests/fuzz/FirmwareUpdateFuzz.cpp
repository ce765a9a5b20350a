// A whole firmware update as the window runs it, against the device
// simulator's receiver in each of its answer forms, over a line that loses
// requests, loses answers, delivers answers in order but as late as it likes
// (after the window has given up on them and repeated the packet, any number
// of times, as a device slow to store a packet answers every copy), and whose
// cable is pulled and plugged in again. However the line behaves, the window
// never sends a closing request while one is in flight, and once the line is
// good (every answer arrives before the time-out) the update cannot stall: it
// finishes, or stops with the device refusing a packet time after time. With
// a device that names the packet it accepts, the update always finishes, and
// the image the device stored is the file, byte for byte. An answer that
// names no packet, held back past the time-out after its packet was accepted,
// cannot be told from the next packet's: there the device may end up with
// less than the file, which a device's own check of its image refuses.
//
// Input: a byte for the file size in packets and the answer form, a byte for
// the size of the last one, then one byte per thing the line or the window's
// timer does.
#include "firmware/FirmwareAcknowledgement.h"
#include "firmware/FirmwareTransfer.h"
#include "link/FirmwarePacket.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tools/device/FirmwarePacket.h"
#include "tools/device/FirmwareReceiver.h"

#include <deque>
#include <vector>

namespace
{
using Bytes = std::vector<std::uint8_t>;

// A file whose header names its own length, so that the device cuts the
// image exactly there.
Bytes FirmwareFile(std::size_t size)
{
    Bytes file(size);
    for (std::size_t i = 0; i < size; ++i)
        file[i] = static_cast<std::uint8_t>(i * 37 + 11);
    for (std::size_t i = 0; i < 4 && i < size; ++i)
        file[i] = static_cast<std::uint8_t>(size >> (8 * i));
    return file;
}

class NoisyUpdate
{
public:
    NoisyUpdate(Bytes file, devsim::FirmwareAnswerForm form)
        : m_file(std::move(file)), m_form(form), m_device({}, form)
    {
    }

    void Start() { Carry(m_transfer.Start(m_file.size())); }

    // One thing happens on the line or in the window.
    void Step(std::uint8_t what)
    {
        switch (what % 6)
        {
        case 0: // the oldest answer arrives
            if (!m_answers.empty())
            {
                const std::string answer = m_answers.front();
                m_answers.pop_front();
                Receive(answer);
            }
            break;
        case 1: // the oldest answer is lost
            if (!m_answers.empty())
                m_answers.pop_front();
            break;
        case 2: // the packet time-out fires
            if (m_timerRunning)
                Carry(m_transfer.OnTimeout());
            break;
        case 3: // the next request the window writes is lost on the way
            m_loseNextRequest = true;
            break;
        case 4: // the technician cancels and starts again
            Carry(m_transfer.OnCancel());
            m_answers.clear(); // the window reads nothing late after a new start
            m_closingRequestInFlight = false;
            Start();
            break;
        case 5: // the cable is pulled and plugged in again; the device keeps what it stored
            Carry(m_transfer.OnLinkLost());
            m_answers.clear(); // the link drops what was on its way
            m_closingRequestInFlight = false;
            Carry(m_transfer.OnDeviceBack(true));
            break;
        }
    }

    bool Finished() const { return m_transfer.GetState() == FirmwareTransfer::State::Finished; }
    bool Stopped() const { return m_transfer.GetState() == FirmwareTransfer::State::Stopped; }
    // The device names the packet it accepts.
    bool AcceptanceNamed() const
    {
        return m_form == devsim::FirmwareAnswerForm::Address || m_form == devsim::FirmwareAnswerForm::Word;
    }
    FirmwareTransfer::StopReason WhyStopped() const { return m_transfer.WhyStopped(); }
    bool AnswersOnTheirWay() const { return !m_answers.empty(); }
    const Bytes& StoredImage() const { return m_stored; }
    const Bytes& File() const { return m_file; }

private:
    // The window's handling of a received line: key and value.
    void Receive(const std::string& line)
    {
        const wxString key = line.substr(0, 2), value = line.substr(2);
        if (key == "FW")
        {
            // As frmOptions::HandleFirmwareAck.
            Carry(m_transfer.OnAcknowledgement(ReadFirmwareAcknowledgement(value)));
        }
        else if (key == "FR")
        {
            m_closingRequestInFlight = false;
            Carry(m_transfer.OnClosingAnswer());
        }
    }

    // What the window does with a step: write the request, run the timer.
    void Carry(const FirmwareStep& step)
    {
        if (step.send == FirmwareStep::Send::Packet)
        {
            FUZZ_CHECK(step.offset + step.length <= m_file.size());
            std::string request = FirmwarePacket(step.Address(), m_file.data() + step.offset,
                                                 static_cast<int>(step.length));
            request.pop_back(); // the CR ends the line
            // The device reads the bytes of the file, filled with zeros.
            const std::optional<devsim::FirmwarePacketRequest> read = devsim::ReadFirmwarePacket(request);
            FUZZ_CHECK(read && read->intact && read->address == step.Address());
            for (std::size_t i = 0; i < read->data.size(); ++i)
                FUZZ_CHECK(read->data[i] == (i < step.length ? m_file[step.offset + i] : 0));
            Write(request);
        }
        else if (step.send == FirmwareStep::Send::ClosingRequest)
        {
            // The one in flight is answered, or its time-out has fired and
            // the last packet gone out again.
            FUZZ_CHECK(!m_closingRequestInFlight);
            Write("FR");
        }
        if (step.send != FirmwareStep::Send::Nothing)
            m_closingRequestInFlight = step.send == FirmwareStep::Send::ClosingRequest;
        if (step.timer == FirmwareStep::Timer::Start)
            m_timerRunning = true;
        else if (step.timer == FirmwareStep::Timer::Stop)
            m_timerRunning = false;
    }

    // The device's side, as the simulator serves a request.
    void Write(const std::string& request)
    {
        if (m_loseNextRequest)
        {
            m_loseNextRequest = false;
            return;
        }
        if (request == "FR")
        {
            // A closing request without packets since the last one writes nothing.
            const Bytes image = m_device.Finish();
            if (!image.empty())
                m_stored = image;
            m_answers.push_back("FR");
            return;
        }
        if (const std::optional<std::string> answer = m_device.Receive(request))
            m_answers.push_back(*answer);
    }

    Bytes m_file;
    devsim::FirmwareAnswerForm m_form;
    FirmwareTransfer m_transfer;
    devsim::FirmwareReceiver m_device;
    Bytes m_stored;
    std::deque<std::string> m_answers; // on their way to the window, oldest first
    bool m_timerRunning = false;
    bool m_loseNextRequest = false;
    bool m_closingRequestInFlight = false; // written last, lost or not, neither answered nor timed out
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    StartToolkitOnce();
    FuzzInput input(data, size);
    const std::uint8_t first = input.Byte();
    const std::size_t packets = first % 8;
    const auto form = static_cast<devsim::FirmwareAnswerForm>(first / 8 % 4);
    const std::size_t fileSize = packets * FirmwareTransfer::kPacketBytes + input.Byte() % 16 + 1;
    NoisyUpdate update(FirmwareFile(fileSize), form);
    update.Start();
    while (!input.Empty() && !update.Finished() && !update.Stopped())
        update.Step(input.Byte());
    // A good line delivers what is still on its way, and the timer does the
    // rest, firing only when no answer is on its way.
    for (int timeouts = 0; !update.Finished() && !update.Stopped() && timeouts < 64;)
    {
        if (update.AnswersOnTheirWay())
            update.Step(0);
        else
        {
            update.Step(2);
            ++timeouts;
        }
    }
    if (update.AcceptanceNamed())
    {
        FUZZ_CHECK(update.Finished());
        FUZZ_CHECK(update.StoredImage() == update.File());
    }
    else if (update.Stopped())
        FUZZ_CHECK(update.WhyStopped() == FirmwareTransfer::StopReason::KeepsRefusing);
    else
        FUZZ_CHECK(update.Finished());
    return 0;
}
