#pragma once

#include "tools/device/DeviceModel.h"
#include "tools/device/FaultTable.h"
#include "tools/device/FirmwareReceiver.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace devsim
{

struct DevsimOptions
{
    Model model = Model::Pellomarix;
    std::string linkPath;
    std::string version = "2.3";
    // The version the device reports after a firmware update; empty: the same as before.
    std::string versionAfterUpdate;
    bool armed = false;           // input 1 (set/unset on the building model) active at start
    bool serviced = false;        // starts with a technician's settings, not the factory's
    std::uint32_t faults = 0;     // fault bits active at start
    bool pacing = true;
    int unplugPauseMs = 2000;
    std::string logPath;
    // The faults played on purpose (--fault, --withhold-ack), in the order
    // given; refused and unanswered firmware packets go to firmwareFaults instead.
    std::vector<InjectedFault> injectedFaults;
    // How many entries the journal starts with; nothing: the model's usual week.
    std::optional<std::size_t> journalSize;
    // Where a firmware update's image goes when the update closes; empty: nowhere.
    std::string firmwareImagePath;
    // Packets of a firmware update refused or left unanswered as if by a noisy line.
    FirmwareFaults firmwareFaults;
    // How the answers to firmware packets are worded.
    FirmwareAnswerForm firmwareAnswers = FirmwareAnswerForm::Address;
    // After answering a firmware update's closing request the device stores
    // its new firmware this long before it restarts, hearing nothing...
    int restartDelayMs = 0;
    // ...but the first identification asked for meanwhile, which it answers
    // with the version it ran before the update.
    bool identifyBeforeRestart = false;
};

// The largest --journal-size: a 20000-entry journal answer takes about 80 s at
// the line rate, longer than anyone would wait for a real device.
constexpr std::size_t kMaxJournalSize = 20000;

// Parses the command line. On failure, or for --help, gives nothing and puts a
// message into `message`; `helpRequested` tells the two apart.
std::optional<DevsimOptions> ParseDevsimOptions(int argc, const char* const argv[],
                                                std::string& message, bool& helpRequested);

std::string DevsimUsage();

} // namespace devsim
