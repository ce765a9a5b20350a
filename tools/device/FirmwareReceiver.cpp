#include "tools/device/FirmwareReceiver.h"

#include "tools/device/FirmwarePacket.h"

#include <algorithm>
#include <cstdio>

namespace devsim
{
namespace
{

constexpr std::size_t kPacketBytes = FirmwarePacketRequest::kDataBytes;

std::uint16_t AddressOf(std::size_t offset)
{
    return static_cast<std::uint16_t>(offset & 0xFFFF);
}

// fw_len, the first four bytes of the file's header, little-endian.
std::uint32_t HeaderLength(const std::vector<std::uint8_t>& image)
{
    std::uint32_t length = 0;
    for (std::size_t i = 4; i-- > 0;)
        length = length << 8 | image[i];
    return length;
}

} // namespace

std::optional<std::string> FirmwareReceiver::Receive(const std::string& request)
{
    const auto packet = ReadFirmwarePacket(request);
    if (!packet)
        return std::nullopt;
    ++m_packetsSeen;
    if (IsFault(m_faults.silentEvery))
        return std::nullopt;

    const std::string refused = Refused(packet->addressText);
    if (IsFault(m_faults.refuseEvery) || !packet->intact)
        return refused;

    const auto& data = packet->data;
    if (packet->address == AddressOf(m_image.size()))
        m_image.insert(m_image.end(), data.begin(), data.end());
    else if (!m_image.empty() && packet->address == AddressOf(m_image.size() - kPacketBytes))
        std::copy(data.begin(), data.end(), m_image.end() - kPacketBytes);
    else if (packet->address == 0)
        m_image.assign(data.begin(), data.end());
    else
        return refused;
    return Stored(packet->addressText);
}

std::string FirmwareReceiver::Stored(const std::string& addressText) const
{
    switch (m_form)
    {
    case FirmwareAnswerForm::Bare: return "FWok";
    case FirmwareAnswerForm::NextAddress:
    {
        char next[5];
        std::snprintf(next, sizeof next, "%04X", static_cast<unsigned>(AddressOf(m_image.size())));
        return std::string("FW") + next + "ok";
    }
    case FirmwareAnswerForm::Address:
    case FirmwareAnswerForm::Word: break;
    }
    return "FW" + addressText + "ok";
}

std::string FirmwareReceiver::Refused(const std::string& addressText) const
{
    switch (m_form)
    {
    case FirmwareAnswerForm::Bare: return "FWerr";
    case FirmwareAnswerForm::Word: return "FWNAK";
    case FirmwareAnswerForm::Address:
    case FirmwareAnswerForm::NextAddress: break;
    }
    return "FW" + addressText + "err";
}

std::vector<std::uint8_t> FirmwareReceiver::Finish()
{
    std::vector<std::uint8_t> image = std::move(m_image);
    m_image.clear();
    if (image.empty())
        return image;

    // The wire carries no length, and the window fills a short last packet with
    // zeros, so where the file ends inside the last packet is not on the wire.
    // The header's fw_len tells when it points into that packet; otherwise the
    // last packet's trailing zero bytes are taken for fill, which cuts off zero
    // bytes that truly ended such a file. Earlier packets are never cut.
    const std::size_t lastPacket = image.size() - kPacketBytes;
    const std::uint32_t headerLength = HeaderLength(image);
    if (headerLength > lastPacket && headerLength <= image.size())
    {
        image.resize(headerLength);
        return image;
    }
    std::size_t end = image.size();
    while (end > lastPacket && image[end - 1] == 0)
        --end;
    image.resize(end);
    return image;
}

} // namespace devsim
