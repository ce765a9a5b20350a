// The simulated device's journal: the past it starts with, how it is cleared,
// and the entries it writes as things happen to the device.

#include <gtest/gtest.h>

#include "tools/device/DeviceState.h"
#include "tools/device/JournalHistory.h"
#include "tools/device/JournalWatch.h"
#include "tools/device/LiveEvents.h"
#include "tools/device/RequestHandler.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include "tests/support/FixedClock.h"

#include <optional>
#include <set>
#include <sstream>

using namespace devsim;

namespace
{

using Codes = std::set<std::uint16_t>;

// The codes the tool knows, and those only the building model writes (its
// third trigger, verification, fire alarm, panic button, mains and battery test).
const Codes& KnownCodes()
{
    static const Codes codes = [] {
        Codes all;
        for (std::uint16_t code = 0x0001; code <= 0x0012; ++code)
            all.insert(code);
        for (std::uint16_t code : {0x8001, 0x8002, 0x8003, 0x8004, 0x8006, 0x8007, 0x8008, 0x8009, 0x800A})
            all.insert(code);
        return all;
    }();
    return codes;
}

const Codes kBuildingOnlyCodes = {0x000C, 0x000D, 0x000E, 0x000F, 0x0010, 0x0011, 0x0012, 0x8007, 0x8008};

Codes CodesTheModelWrites(Model model)
{
    Codes codes = KnownCodes();
    if (!IsBuildingModel(model))
        for (std::uint16_t code : kBuildingOnlyCodes)
            codes.erase(code);
    return codes;
}

Codes CodesIn(const DeviceJournal& journal)
{
    Codes codes;
    for (const JournalEntry& entry : journal.Entries())
        codes.insert(entry.code);
    return codes;
}

bool IsNewestFirst(const std::vector<JournalEntry>& entries)
{
    return std::is_sorted(entries.begin(), entries.end(),
                          [](const JournalEntry& a, const JournalEntry& b) { return a.when > b.when; });
}

std::vector<std::string> JournalTokens(DeviceState& state)
{
    std::istringstream text(RequestHandler(state).Handle("RJ", FixedPcNow()).at(0).substr(2));
    return {std::istream_iterator<std::string>(text), {}};
}

const Model kModels[] = {Model::Pellomarix, Model::PellomarixXL, Model::Stornavelquin};

} // namespace

TEST(DevsimJournalHistory, AUsualWeekHoldsEveryEventTheModelWritesAndSomeUnknownOnes)
{
    constexpr std::time_t kDay = 24 * 60 * 60;
    for (Model model : kModels)
    {
        const DeviceJournal journal = PastJournal(model, FixedPcNow());
        const auto& entries = journal.Entries();
        SCOPED_TRACE(ModelName(model));

        const Codes present = CodesIn(journal);
        const Codes expected = CodesTheModelWrites(model);
        EXPECT_TRUE(std::includes(present.begin(), present.end(), expected.begin(), expected.end()));
        Codes unexpected;
        std::set_difference(present.begin(), present.end(), expected.begin(), expected.end(),
                            std::inserter(unexpected, unexpected.end()));
        EXPECT_GE(unexpected.size(), 2u) << "a real journal holds codes the tool does not know";
        for (std::uint16_t code : unexpected)
            EXPECT_FALSE(KnownCodes().count(code)) << std::hex << code << " is beyond the model";

        EXPECT_TRUE(IsNewestFirst(entries));
        EXPECT_LT(entries.front().when, FixedPcNow());
        EXPECT_GT(entries.front().when, FixedPcNow() - kDay);
        EXPECT_LT(entries.back().when, FixedPcNow() - 5 * kDay);
        EXPECT_GT(entries.back().when, FixedPcNow() - 7 * kDay);
    }
}

TEST(DevsimJournalHistory, HoldsAsManyEntriesAsAskedWeekAfterWeekAndKeepsThemAll)
{
    constexpr std::time_t kWeek = 7 * 24 * 60 * 60;
    for (Model model : {Model::Pellomarix, Model::Stornavelquin})
    {
        const std::size_t week = PastJournal(model, FixedPcNow()).Entries().size();
        for (std::size_t count : {std::size_t{0}, std::size_t{1}, week + 3, DeviceJournal::kDefaultCapacity,
                                  DeviceJournal::kDefaultCapacity + 1, std::size_t{20000}})
        {
            SCOPED_TRACE(std::string(ModelName(model)) + " " + std::to_string(count));
            DeviceJournal journal = PastJournal(model, FixedPcNow(), count);
            const std::vector<JournalEntry> past = journal.Entries();
            ASSERT_EQ(past.size(), count);
            EXPECT_TRUE(IsNewestFirst(past));
            for (std::size_t i = week; i < past.size(); ++i)
            {
                ASSERT_EQ(past[i].code, past[i - week].code) << i;
                ASSERT_EQ(past[i].when, past[i - week].when - kWeek) << i;
            }

            // A full ring loses its oldest entry to a new one; a larger past made the ring larger.
            journal.Record(FixedPcNow(), kEventServiceFinished);
            const auto& now = journal.Entries();
            EXPECT_EQ(now.size(), std::min(count + 1, std::max(count, DeviceJournal::kDefaultCapacity)));
            EXPECT_EQ(now.front().code, kEventServiceFinished);
            if (count > 0)
            {
                EXPECT_EQ(now[1].when, past.front().when);
                EXPECT_EQ(now.back().when, past[now.size() - 2].when);
            }
        }
    }
}

TEST(DevsimJournalClearing, TemporaryEntriesGoWithJTAndEverythingWithJC)
{
    EXPECT_TRUE(IsTemporaryEvent(0x0000));
    EXPECT_TRUE(IsTemporaryEvent(0x7FFF));
    EXPECT_FALSE(IsTemporaryEvent(0x8000));
    EXPECT_FALSE(IsTemporaryEvent(0xFFFF));

    DeviceState state = DeviceState::PoweredUp(Model::Stornavelquin, "2.3", FixedPcNow());
    state.journal = PastJournal(Model::Stornavelquin, FixedPcNow(), 5000);
    const auto all = JournalTokens(state);
    ASSERT_EQ(all.size(), 5000u);

    // Warnings and errors stay in their order, unknown ones among them.
    std::vector<std::string> lasting;
    std::copy_if(all.begin(), all.end(), std::back_inserter(lasting),
                 [](const std::string& token) { return token[10] >= '8'; });
    ASSERT_FALSE(lasting.empty());
    EXPECT_NE(std::find_if(lasting.begin(), lasting.end(),
                           [](const std::string& token) { return token.substr(10) == "8005"; }),
              lasting.end());
    RequestHandler device(state);
    EXPECT_EQ(device.Handle("JT", FixedPcNow()), std::vector<std::string>{"JT"});
    EXPECT_EQ(JournalTokens(state), lasting);

    EXPECT_EQ(device.Handle("JC", FixedPcNow()), std::vector<std::string>{"JC"});
    EXPECT_EQ(device.Handle("RJ", FixedPcNow()), std::vector<std::string>{"RJ"});
    device.Handle("SS", FixedPcNow());
    EXPECT_EQ(JournalTokens(state).size(), 1u) << "the journal keeps recording after a clear";
}

namespace
{

struct WatchCase
{
    const char* name;
    Model model;
    std::function<void(DeviceState&)> before; // what the device starts with
    std::function<void(DeviceState&)> change;
    std::vector<std::uint16_t> recorded; // oldest first
};

class DevsimJournalWatch : public ::testing::TestWithParam<WatchCase>
{
};

constexpr std::uint32_t kInput1 = 1u << 0, kInput2 = 1u << 1, kInput3 = 1u << 2, kInput4 = 1u << 3,
                        kInput5 = 1u << 4, kInput6 = 1u << 5;

void Nothing(DeviceState&) {}

std::function<void(DeviceState&)> Inputs(std::uint32_t inputs)
{
    return [inputs](DeviceState& state) { state.inputs = inputs; };
}

} // namespace

TEST_P(DevsimJournalWatch, RecordsWhatTheDeviceWritesForAChange)
{
    const WatchCase& c = GetParam();
    DeviceState state = DeviceState::PoweredUp(c.model, "2.3", FixedPcNow());
    state.journal.Clear();
    c.before(state);
    JournalWatch watch(state);
    watch.Notice(state, FixedPcNow());
    ASSERT_TRUE(state.journal.Entries().empty()) << "the starting state is no event";

    c.change(state);
    watch.Notice(state, FixedPcNow() + 7);
    std::vector<std::uint16_t> recorded;
    for (auto entry = state.journal.Entries().rbegin(); entry != state.journal.Entries().rend(); ++entry)
    {
        recorded.push_back(entry->code);
        EXPECT_EQ(entry->when, FixedPcNow() + 7);
    }
    EXPECT_EQ(recorded, c.recorded);

    watch.Notice(state, FixedPcNow() + 8);
    EXPECT_EQ(state.journal.Entries().size(), c.recorded.size()) << "a lasting state is written once";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DevsimJournalWatch,
    ::testing::Values(
        WatchCase{"vehicle_armed", Model::Pellomarix, Nothing, Inputs(kInput2), {0x0001}},
        WatchCase{"vehicle_disarmed", Model::PellomarixXL, Inputs(kInput2), Inputs(0), {0x0003}},
        WatchCase{"vehicle_ignition_is_no_event", Model::Pellomarix, Nothing, Inputs(kInput1), {}},
        WatchCase{"vehicle_trigger_p", Model::Pellomarix, Inputs(kInput2), Inputs(kInput2 | kInput3), {0x0006}},
        WatchCase{"vehicle_trigger_n", Model::Pellomarix, Inputs(kInput2), Inputs(kInput2 | kInput4), {0x0007}},
        WatchCase{"vehicle_both_triggers", Model::PellomarixXL, Nothing, Inputs(kInput3 | kInput4), {0x0008}},
        WatchCase{"vehicle_n_joins_p", Model::Pellomarix, Inputs(kInput3), Inputs(kInput3 | kInput4), {0x0008}},
        WatchCase{"vehicle_trigger_ends_silently", Model::Pellomarix, Inputs(kInput3), Inputs(0), {}},
        WatchCase{"vehicle_armed_and_triggered_at_once", Model::Pellomarix, Nothing, Inputs(kInput2 | kInput3),
                  {0x0001, 0x0006}},
        WatchCase{"building_set", Model::Stornavelquin, Nothing, Inputs(kInput1), {0x0001}},
        WatchCase{"building_unset", Model::Stornavelquin, Inputs(kInput1), Inputs(0), {0x0003}},
        WatchCase{"building_verification", Model::Stornavelquin, Nothing, Inputs(kInput2), {0x000D}},
        WatchCase{"building_trigger_1", Model::Stornavelquin, Nothing, Inputs(kInput3), {0x0006}},
        WatchCase{"building_trigger_3", Model::Stornavelquin, Nothing, Inputs(kInput5), {0x000C}},
        WatchCase{"building_fire_alarm", Model::Stornavelquin, Nothing, Inputs(kInput6), {0x000F}},
        WatchCase{"building_mains_failed", Model::Stornavelquin, Nothing,
                  [](DeviceState& s) { s.faults = 1u << 1; }, {0x8007}},
        // The same bit is a low battery on the XL, which has no mains.
        WatchCase{"vehicle_fault_bit_1_is_no_mains", Model::PellomarixXL, Nothing,
                  [](DeviceState& s) { s.faults = 1u << 1; }, {}},
        WatchCase{"fluid_sinks_below_warning", Model::Pellomarix, [](DeviceState& s) { s.fluidPercent = 20; },
                  [](DeviceState& s) { s.fluidPercent = 19; }, {0x8004}},
        WatchCase{"warning_raised_above_fluid", Model::Stornavelquin, [](DeviceState& s) { s.fluidPercent = 40; },
                  [](DeviceState& s) { s.fluidThreshold = 50; }, {0x8004}},
        WatchCase{"started_low_is_no_event", Model::Pellomarix, [](DeviceState& s) { s.fluidPercent = 10; },
                  [](DeviceState& s) { s.fluidPercent = 9; }, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DevsimLiveEvents, AfterAQuietStartTheDeviceIsArmedTriggeredAndLosesMainsAsItsModelCan)
{
    constexpr int kTwoDays = 2 * 24 * 60 * 60;
    constexpr std::uint32_t kTriggerInputs = 0x1C; // inputs 3..5
    for (Model model : kModels)
        for (unsigned seed : {1u, 2u, 77u})
        {
            SCOPED_TRACE(std::string(ModelName(model)) + " seed " + std::to_string(seed));
            const bool building = IsBuildingModel(model);
            const std::uint32_t arming = building ? 0x1 : 0x2;
            DeviceState state = DeviceState::PoweredUp(model, "2.3", FixedPcNow());
            state.journal.Clear();
            LiveEvents events(model, seed);
            JournalWatch watch(state);

            const std::time_t start = FixedPcNow();
            std::vector<JournalEntry> written; // oldest first
            int triggeredFor = 0, longestTrigger = 0;
            std::uint32_t inputsSeen = 0, faultsSeen = 0;
            for (int second = 1; second <= kTwoDays; ++second)
            {
                events.Step(state);
                watch.Notice(state, start + second);
                const auto& entries = state.journal.Entries();
                written.insert(written.end(), entries.rbegin(), entries.rend());
                state.journal.Clear();
                triggeredFor = (state.inputs & kTriggerInputs) ? triggeredFor + 1 : 0;
                longestTrigger = std::max(longestTrigger, triggeredFor);
                inputsSeen |= state.inputs;
                faultsSeen |= state.faults;
            }

            ASSERT_FALSE(written.empty());
            EXPECT_GE(written.front().when, start + LiveEvents::kQuietSeconds);
            EXPECT_EQ(inputsSeen & ~(arming | kTriggerInputs), 0u) << "only arming and triggers move";
            EXPECT_EQ(faultsSeen, building ? 1u << 1 : 0u);
            EXPECT_GT(longestTrigger, 0);
            EXPECT_LE(longestTrigger, 10);

            const Codes allowed = CodesTheModelWrites(model);
            bool armed = false;
            int triggers = 0, mainsFailures = 0;
            for (const JournalEntry& entry : written)
            {
                ASSERT_TRUE(allowed.count(entry.code)) << std::hex << entry.code;
                if (entry.code == kEventArmed || entry.code == kEventDisarmed)
                {
                    EXPECT_NE(armed, entry.code == kEventArmed) << "arming and disarming alternate";
                    armed = entry.code == kEventArmed;
                }
                else if (entry.code == kEventMainsFailed)
                    ++mainsFailures;
                else
                {
                    EXPECT_TRUE(armed) << "triggered while disarmed: " << std::hex << entry.code;
                    ++triggers;
                }
            }
            EXPECT_GT(triggers, 0);
            EXPECT_EQ(mainsFailures > 0, building);
            // Modest: a few happenings an hour at most.
            EXPECT_LT(written.size(), 48u * 20u);
        }
}
