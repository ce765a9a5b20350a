#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace devsim
{

// The device models the simulator can play. Their names are also the USB
// descriptions the tool looks for, and the first word of the identification.
enum class Model
{
    Pellomarix,
    PellomarixXL,
    Stornavelquin
};

// Exact, case-sensitive match of a model name; nothing for any other text.
std::optional<Model> ParseModel(const std::string& name);
const char* ModelName(Model model);

// The configuration-word bits the model's firmware knows. The device keeps only
// these, so a word with stray bits reads back without them.
std::uint32_t ConfigWordMask(Model model);

// The vehicle models have no mains supply, so only the building model keeps a
// battery test schedule and an operating mode, and its clock also takes a weekday.
bool IsBuildingModel(Model model);

} // namespace devsim
