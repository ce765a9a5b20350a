// The ending of a firmware update: the identification that counts is the
// first one after the restart, and a version unchanged by the update is said
// to be doubtful.
#include "firmware/RestartWatch.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct RestartCase
{
    std::string name;
    // "closed 2.3" (version before), "behind", "forget", "id 2.4" (a version
    // reported), "id" (an identification naming none); each followed by what
    // the watch said: "" for nothing, "back", "doubtful".
    std::vector<std::pair<std::string, std::string>> events;
    RestartWatch::State after;
};

std::string Feed(RestartWatch& watch, const std::string& event)
{
    const std::string verb = event.substr(0, event.find(' '));
    const wxString argument = event.find(' ') == std::string::npos ? "" : event.substr(event.find(' ') + 1);
    if (verb == "closed")
        watch.Closed(argument);
    else if (verb == "behind")
        watch.RestartBehind();
    else if (verb == "forget")
        watch.Forget();
    else if (verb == "id")
    {
        const auto ending = watch.Identified(argument, "Stornavelquin v. " + argument);
        if (ending)
        {
            EXPECT_FALSE(ending->text.empty());
            return ending->doubtful ? "doubtful" : "back";
        }
    }
    return "";
}

class RestartWatchTable : public ::testing::TestWithParam<RestartCase>
{
};

TEST_P(RestartWatchTable, TellsTheEndingOnceTheRestartIsBehind)
{
    RestartWatch watch;
    for (const auto& [event, said] : GetParam().events)
        EXPECT_EQ(Feed(watch, event), said) << event;
    EXPECT_EQ(watch.GetState(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RestartWatchTable,
    ::testing::Values(
        RestartCase{"a new version after the restart", {{"closed 2.3", ""}, {"behind", ""}, {"id 2.4", "back"}},
                    RestartWatch::State::Idle},
        RestartCase{"the old firmware answering before the restart is not the update's word",
                    {{"closed 2.3", ""}, {"id 2.3", ""}, {"behind", ""}, {"id 2.4", "back"}, {"id 2.4", ""}},
                    RestartWatch::State::Idle},
        RestartCase{"the version before still reported after the restart",
                    {{"closed 2.3", ""}, {"behind", ""}, {"id 2.3", "doubtful"}},
                    RestartWatch::State::Idle},
        RestartCase{"no version known before, or none named after, is no doubt",
                    {{"closed ", ""}, {"behind", ""}, {"id 2.3", "back"}, {"closed 2.3", ""}, {"behind", ""},
                     {"id", "back"}},
                    RestartWatch::State::Idle},
        RestartCase{"identifications without an update say nothing",
                    {{"id 2.3", ""}, {"behind", ""}, {"id 2.3", ""}},
                    RestartWatch::State::Idle},
        RestartCase{"a new update forgets the wait for the last",
                    {{"closed 2.3", ""}, {"forget", ""}, {"behind", ""}, {"id 2.3", ""}},
                    RestartWatch::State::Idle},
        RestartCase{"still restarting until the time has passed or the link went",
                    {{"closed 2.3", ""}, {"id 2.3", ""}},
                    RestartWatch::State::Restarting}),
    CaseName());
} // namespace
