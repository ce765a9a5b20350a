/*
 * Checks that HeaderLengthWarning stays empty for a header length between half the file size and
 * all of it, and otherwise names the file and both lengths.
 */
#include "firmware/FirmwareFile.h"

#include <gtest/gtest.h>

namespace
{
TEST(FirmwareFile, AHeaderLengthFitsFromHalfTheFileToTheWholeFile)
{
    const struct
    {
        std::uint64_t fileSize;
        std::uint32_t headerLength;
        // Half is not rounded down: for 41 bytes 21 fits and 20 does not. The last two rows need
        // 64-bit arithmetic, as 0xFFFFFFFF is more than 3 GiB but lies between half of 6 GiB and
        // the whole.
        bool fits;
    } cases[] = {
        {40, 40, true},          {40, 20, true},  {41, 21, true},
        {40, 41, false},         {40, 19, false}, {41, 20, false},
        {40, 0, false},          {10698, 0x614d2023, false},
        {3ULL << 30, 0xFFFFFFFF, false},          {6ULL << 30, 0xFFFFFFFF, true},
    };
    for (const auto& c : cases)
    {
        FirmwareFile file;
        file.size = c.fileSize;
        file.header.length = c.headerLength;
        const wxString warning = HeaderLengthWarning("image.plom", file);
        EXPECT_EQ(warning.empty(), c.fits) << c.fileSize << " bytes, header " << c.headerLength;
        if (!c.fits)
        {
            EXPECT_TRUE(warning.Contains(wxString::Format("\"image.plom\" is %llu bytes long",
                                                          static_cast<unsigned long long>(c.fileSize))))
                << warning;
            EXPECT_TRUE(warning.Contains(wxString::Format("%u bytes", c.headerLength))) << warning;
        }
    }
}
} // namespace
