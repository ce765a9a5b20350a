// The ending of a firmware update: a new version counts once the restart may
// be behind; the version from before counts only from a device that surely
// restarted (its link went) or once the longest restart time has passed, and
// is said to be doubtful; a new version later corrects that word.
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
    // "closed 2.3" (version before), "behind" (the usual restart time),
    // "link" (the link went), "longest" (the longest restart time), "forget",
    // "id 2.4" (a version reported), "id" (an identification naming none);
    // each followed by what the watch said: "" for nothing, "back",
    // "doubtful", "waiting" (a word while it waits on).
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
    else if (verb == "link")
        watch.LinkWent();
    else if (verb == "forget")
        watch.Forget();
    std::optional<RestartWatch::Ending> ending;
    if (verb == "id")
        ending = watch.Identified(argument, "Stornavelquin v. " + argument);
    else if (verb == "longest")
        ending = watch.LongestRestartPassed();
    if (!ending)
        return "";
    EXPECT_FALSE(ending->text.empty());
    if (!ending->final)
        return "waiting";
    return ending->doubtful ? "doubtful" : "back";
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
        RestartCase{"the version before still reported after the link went and came back",
                    {{"closed 2.3", ""}, {"behind", ""}, {"link", ""}, {"id 2.3", "doubtful"}, {"id 2.3", ""}},
                    RestartWatch::State::Doubting},
        // A device slow to store its image answers with its old firmware past
        // the usual restart time, then restarts (its bridge connected).
        RestartCase{"the version before is waited past until the longest restart time",
                    {{"closed 2.3", ""}, {"behind", ""}, {"id 2.3", "waiting"}, {"id 2.3", "waiting"},
                     {"id 2.4", "back"}, {"longest", ""}},
                    RestartWatch::State::Idle},
        RestartCase{"the version before at the longest restart time is doubtful, a new one later corrects it",
                    {{"closed 2.3", ""}, {"behind", ""}, {"id 2.3", "waiting"}, {"longest", "doubtful"},
                     {"id 2.3", ""}, {"id 2.4", "back"}},
                    RestartWatch::State::Idle},
        RestartCase{"a device silent until the longest restart time is said not to be back",
                    {{"closed 2.3", ""}, {"link", ""}, {"longest", "doubtful"}, {"longest", ""}},
                    RestartWatch::State::Doubting},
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
                    {{"closed 2.3", ""}, {"id 2.3", ""}, {"id 2.4", ""}},
                    RestartWatch::State::Restarting},
        RestartCase{"a link gone while restarting makes the next identification count",
                    {{"closed 2.3", ""}, {"link", ""}, {"behind", ""}, {"id 2.4", "back"}},
                    RestartWatch::State::Idle}),
    CaseName());
} // namespace
