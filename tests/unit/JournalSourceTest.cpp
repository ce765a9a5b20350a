// Where the Journal page's list comes from, through the events that change
// it: whether the device's journal is shown, and whether it is still unread.
#include "journal/JournalSource.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
enum class Happens
{
    Connected,
    Requested,
    Read,
    FileOpened
};

struct SourceCase
{
    const char* name;
    std::vector<Happens> events;
    bool unread;
    bool device;
};

void PrintTo(const SourceCase& c, std::ostream* out)
{
    *out << c.name;
}

class JournalSourceTable : public ::testing::TestWithParam<SourceCase>
{
};

TEST_P(JournalSourceTable, FollowsWhatHappened)
{
    const SourceCase& c = GetParam();
    JournalSource source;
    for (Happens event : c.events)
        switch (event)
        {
        case Happens::Connected: source.DeviceConnected(); break;
        case Happens::Requested: source.DeviceJournalRequested(); break;
        case Happens::Read: source.DeviceJournalRead(DeviceTypes::DevicePellomarix); break;
        case Happens::FileOpened: source.FileOpened("/site/nc-journal.csv"); break;
        }
    EXPECT_EQ(source.Unread(), c.unread);
    EXPECT_EQ(source.ShowsDeviceJournal(), c.device);
    EXPECT_EQ(source.File(), c.device ? "" : "/site/nc-journal.csv");
}

using H = Happens;
INSTANTIATE_TEST_SUITE_P(
    Cases, JournalSourceTable,
    ::testing::Values(
        SourceCase{"nothing read at the start", {}, true, true},
        SourceCase{"nothing read once a device connected", {H::Connected}, true, true},
        SourceCase{"a journal asked for is on its way", {H::Connected, H::Requested}, false, true},
        SourceCase{"a journal read", {H::Requested, H::Read}, false, true},
        SourceCase{"a new connection has read nothing yet",
                   {H::Requested, H::Read, H::Connected}, true, true},
        SourceCase{"a file opened without a device", {H::FileOpened}, false, false},
        SourceCase{"a file opened while the device's journal was awaited",
                   {H::Requested, H::FileOpened}, false, false},
        SourceCase{"a device connecting leaves the file shown",
                   {H::FileOpened, H::Connected}, false, false},
        SourceCase{"reload returns to the device", {H::FileOpened, H::Requested}, false, true},
        SourceCase{"and reads it", {H::FileOpened, H::Requested, H::Read}, false, true}),
    CaseName());
} // namespace
