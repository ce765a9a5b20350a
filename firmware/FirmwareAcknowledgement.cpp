#include "firmware/FirmwareAcknowledgement.h"

namespace
{
int HexDigit(wxUniChar c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

FirmwareAcknowledgement ReadFirmwareAcknowledgement(const wxString& value)
{
    FirmwareAcknowledgement answer;
    answer.accepted = value.EndsWith("ok");
    constexpr std::size_t kAddressDigits = 4;
    if (value.length() < kAddressDigits)
        return answer;
    unsigned address = 0;
    for (std::size_t i = 0; i < kAddressDigits; ++i)
    {
        const int digit = HexDigit(value[i]);
        if (digit < 0)
            return answer;
        address = address << 4 | static_cast<unsigned>(digit);
    }
    answer.address = static_cast<std::uint16_t>(address);
    return answer;
}
