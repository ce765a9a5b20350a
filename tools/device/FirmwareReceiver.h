#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace devsim
{

// A noisy line during a firmware update, counted over every packet request the
// device has received since it started (repeats included); 0 means never.
struct FirmwareFaults
{
    unsigned refuseEvery = 0; // answered "FW<address>err" and not stored
    unsigned silentEvery = 0; // not answered and not stored; wins over a refusal
};

// How the device words its answer to a packet. The window may only rely on
// the ending: "ok" when the packet was stored, anything else when not.
enum class FirmwareAnswerForm
{
    Address,     // "FW0010ok", "FW0010err": the packet's address and a word
    Bare,        // "FWok", "FWerr": the word alone
    NextAddress, // "FW0020ok" for the packet at 0010, "FW0010err": the address it expects next
    Word         // "FW0010ok", and a refusal in a word of its own: "FWNAK"
};

// The device's side of a firmware update, packet by packet.
//
// A packet is stored when it is intact and comes at the expected address, the
// low 16 bits of the bytes received so far. A repeat of the last stored packet
// (its acknowledgement got lost) replaces it. Address 0000 otherwise starts the
// image over (the technician cancelled and began again). Anything else is
// refused and stored nowhere.
class FirmwareReceiver
{
public:
    explicit FirmwareReceiver(FirmwareFaults faults = {},
                              FirmwareAnswerForm form = FirmwareAnswerForm::Address)
        : m_faults(faults), m_form(form)
    {
    }

    // The answer to one "FW" request: "FW<address>ok" once the packet is stored,
    // "FW<address>err" when it is refused (in the answer form's words), nothing
    // when the device stays silent (a fault, or a request that carries no address).
    std::optional<std::string> Receive(const std::string& request);

    // The image received, cut to the file's length, for the closing request;
    // the next packet starts a new image. Empty when nothing was received.
    std::vector<std::uint8_t> Finish();

private:
    bool IsFault(unsigned every) const { return every != 0 && m_packetsSeen % every == 0; }
    std::string Stored(const std::string& addressText) const;
    std::string Refused(const std::string& addressText) const;

    FirmwareFaults m_faults;
    FirmwareAnswerForm m_form;
    std::uint64_t m_packetsSeen = 0;
    // Whole packets, the last one as received with its fill.
    std::vector<std::uint8_t> m_image;
};

} // namespace devsim
