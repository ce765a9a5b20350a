// The simulator's command line: what it accepts, and that a refusal names
// what the user typed.
#include "tools/DevsimOptions.h"
#include "tools/PtyPort.h"

#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace
{
struct OptionsCase
{
    const char* name;
    std::vector<const char*> arguments; // after --model Pellomarix --port /tmp/p
    const char* refusal;                // nullptr: accepted
};

class DevsimOptionsTable : public ::testing::TestWithParam<OptionsCase>
{
};

TEST_P(DevsimOptionsTable, AcceptsOrRefusesWithAReason)
{
    const OptionsCase& c = GetParam();
    std::vector<const char*> argv = {"marrowby-devsim", "--model", "Pellomarix", "--port", "/tmp/p"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    std::string message;
    bool help = false;
    const auto options =
        devsim::ParseDevsimOptions(static_cast<int>(argv.size()), argv.data(), message, help);
    if (!c.refusal)
    {
        EXPECT_TRUE(options.has_value()) << message;
    }
    else
    {
        EXPECT_FALSE(options.has_value());
        EXPECT_NE(message.find(c.refusal), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DevsimOptionsTable,
    ::testing::Values(OptionsCase{"version_digits_dot_digits", {"--version", "10.12"}, nullptr},
                      OptionsCase{"version_letters", {"--version", "abc"}, "--version"},
                      OptionsCase{"version_without_minor", {"--version", "2."}, "--version"},
                      OptionsCase{"version_without_dot", {"--version=23"}, "--version"},
                      OptionsCase{"version_after_update", {"--version-after-update", "2.4"}, nullptr},
                      OptionsCase{"version_after_update_not_a_version", {"--version-after-update=2"}, "--version-after-update"},
                      OptionsCase{"unknown_model", {"--model", "Foo"}, "unknown model 'Foo'"},
                      OptionsCase{"faults_not_hex", {"--faults", "xyz"}, "--faults"},
                      OptionsCase{"withhold_a_key", {"--withhold-ack", "SZ"}, nullptr},
                      OptionsCase{"withhold_not_a_key", {"--withhold-ack=SZ1"}, "--withhold-ack"},
                      OptionsCase{"journal_empty", {"--journal-size", "0"}, nullptr},
                      OptionsCase{"journal_largest", {"--journal-size=20000"}, nullptr},
                      OptionsCase{"journal_too_large", {"--journal-size", "20001"}, "--journal-size"},
                      OptionsCase{"journal_negative", {"--journal-size", "-1"}, "--journal-size"},
                      OptionsCase{"journal_not_a_number", {"--journal-size", "many"}, "--journal-size"},
                      OptionsCase{"journal_without_count", {"--journal-size"}, "--journal-size needs a value"},
                      OptionsCase{"firmware_image", {"--firmware-image", "/tmp/image.bin"}, nullptr},
                      OptionsCase{"firmware_image_empty", {"--firmware-image="}, "--firmware-image"},
                      OptionsCase{"firmware_image_without_path", {"--firmware-image"}, "--firmware-image needs a value"},
                      OptionsCase{"refuse_every_packet", {"--refuse-every", "1"}, nullptr},
                      OptionsCase{"refuse_never", {"--refuse-every", "0"}, "--refuse-every"},
                      OptionsCase{"refuse_negative", {"--refuse-every=-3"}, "--refuse-every"},
                      OptionsCase{"refuse_not_a_number", {"--refuse-every", "3x"}, "--refuse-every"},
                      OptionsCase{"firmware_answers_bare", {"--firmware-answers", "bare"}, nullptr},
                      OptionsCase{"firmware_answers_unknown", {"--firmware-answers=ack"}, "--firmware-answers needs address, bare"},
                      OptionsCase{"silent_every_fifth", {"--silent-every=5"}, nullptr},
                      OptionsCase{"silent_never", {"--silent-every", "0"}, "--silent-every"},
                      OptionsCase{"silent_too_large", {"--silent-every", "99999999999"}, "--silent-every"},
                      OptionsCase{"silent_without_count", {"--silent-every"}, "--silent-every needs a value"},
                      OptionsCase{"restart_delay", {"--restart-delay-ms", "2000", "--identify-before-restart"}, nullptr},
                      OptionsCase{"restart_delay_too_long", {"--restart-delay-ms=60001"}, "--restart-delay-ms"},
                      OptionsCase{"identify_before_restart_with_value", {"--identify-before-restart=1"}, "--identify-before-restart"},
                      OptionsCase{"fault_slow_packet", {"--fault", "slow-packet=4,3000"}, nullptr},
                      OptionsCase{"fault_named", {"--fault", "garble=3"}, nullptr},
                      OptionsCase{"fault_inline", {"--fault=late=1500,ID"}, nullptr},
                      OptionsCase{"fault_unknown", {"--fault", "flood"}, "unknown fault 'flood'"},
                      OptionsCase{"fault_badly_written", {"--fault", "cut=x"}, "cut=N[,MS]"},
                      OptionsCase{"fault_without_name", {"--fault"}, "--fault needs a value"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DevsimOptions, FirmwareOptionsLandWhereTheUpdateLooks)
{
    const char* argv[] = {"marrowby-devsim", "--model", "Pellomarix", "--port", "/tmp/p", "--refuse-every", "3",
                          "--silent-every=7", "--firmware-image", "/tmp/fw.bin"};
    std::string message;
    bool help = false;
    const auto options = devsim::ParseDevsimOptions(static_cast<int>(std::size(argv)), argv, message, help);
    ASSERT_TRUE(options.has_value()) << message;
    EXPECT_EQ(options->firmwareFaults.refuseEvery, 3u);
    EXPECT_EQ(options->firmwareFaults.silentEvery, 7u);
    EXPECT_EQ(options->firmwareImagePath, "/tmp/fw.bin");
}

// The old spellings and the fault table end in the same place, so a test may
// use either.
TEST(DevsimOptions, FaultsLandInTheOrderGivenAndPacketFaultsWithTheUpdate)
{
    using devsim::InjectedFault;
    using namespace std::chrono_literals;
    const char* argv[] = {"marrowby-devsim", "--model", "Pellomarix", "--port", "/tmp/p", "--fault", "garble=3",
                          "--withhold-ack", "SZ", "--fault=refuse-every=10", "--fault", "silent-every=20",
                          "--fault", "unplug-after=FW,40"};
    std::string message;
    bool help = false;
    const auto options = devsim::ParseDevsimOptions(static_cast<int>(std::size(argv)), argv, message, help);
    ASSERT_TRUE(options.has_value()) << message;
    const std::vector<InjectedFault> expected = {{InjectedFault::Kind::Garble, "", 3, 0ms},
                                                 {InjectedFault::Kind::WithholdAck, "SZ", 0, 0ms},
                                                 {InjectedFault::Kind::UnplugAfter, "FW", 40, 0ms}};
    EXPECT_EQ(options->injectedFaults, expected);
    EXPECT_EQ(options->firmwareFaults.refuseEvery, 10u);
    EXPECT_EQ(options->firmwareFaults.silentEvery, 20u);
    EXPECT_NE(devsim::DevsimUsage().find("  garbage=N\n"), std::string::npos) << "the table is in --help";
}

TEST(DevsimPort, AMissingFolderIsReportedUnderThePathGiven)
{
    std::string error;
    EXPECT_FALSE(devsim::PtyPort::CheckLinkPath("/nonexistent-marrowby/dir/port", error));
    EXPECT_NE(error.find("/nonexistent-marrowby/dir/port"), std::string::npos) << error;
    EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
    EXPECT_TRUE(devsim::PtyPort::CheckLinkPath("relative-port-name", error)) << error;
}
} // namespace
