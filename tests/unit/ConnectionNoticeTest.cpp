// What the window says while no device has identified: which obstacle wins
// when several hold; once a device is there, nothing but a slow port.
#include "ui/frame/ConnectionNotice.h"

#include <gtest/gtest.h>

namespace
{
struct NoticeCase
{
    const char* description;
    ConnectionState connection;
    const char* state; // a part of the top line's text; nullptr: empty
    bool advice;
    bool warning;
};

TEST(ConnectionNoticeTest, SaysTheFirstObstacleAndOnceADeviceIdentifiedOnlyASlowPort)
{
    const NoticeCase cases[] = {
        {"nothing plugged in", {}, "No device connected", true, false},
        {"a link lost", {false, false, true, false, false, {}, ""}, "lost", true, true},
        {"port held elsewhere, after a loss", {false, false, true, true, false, {}, ""}, "in use", true, true},
        {"no driver, whatever else holds", {false, false, true, true, true, {}, ""}, "No driver", true, true},
        {"opened, not yet identified", {true, false, true, true, true, 16, "COM7"}, "waiting", false, false},
        {"identified", {true, true, false, false, false, {}, ""}, nullptr, false, false},
        {"identified, the port's timer low", {true, true, false, false, false, 2, "COM7"}, nullptr, false, false},
        {"identified, the port's timer high", {true, true, false, false, false, 16, "COM7"}, nullptr, true, false},
        {"identified, a high timer of no named port", {true, true, false, false, false, 16, ""}, nullptr, false, false},
    };
    for (const NoticeCase& c : cases)
    {
        SCOPED_TRACE(c.description);
        const ConnectionNotice notice = NoticeFor(c.connection);
        if (c.state)
            EXPECT_TRUE(notice.state.Contains(c.state)) << notice.state;
        else
            EXPECT_TRUE(notice.state.empty());
        EXPECT_EQ(!notice.advice.empty(), c.advice);
        EXPECT_EQ(notice.warning, c.warning);
    }
}
} // namespace
