/*
 * Translates between model numbers and USB product descriptions by scanning one table in both
 * directions, so a row added there serves both lookups.
 */
#include "link/bridge/ModelDescription.h"

namespace
{
struct ModelDescription
{
    const char* description;
    DeviceType model;
};
const ModelDescription kModels[] = {
    {"Pellomarix", DeviceTypes::DevicePellomarix},
    {"PellomarixXL", DeviceTypes::DevicePellomarixXL},
    {"Stornavelquin", DeviceTypes::DeviceStornavelquin},
};
} // namespace

DeviceType ModelNamedBy(const std::string& description)
{
    for (const ModelDescription& candidate : kModels)
        if (description == candidate.description)
            return candidate.model;
    return DeviceTypes::DeviceNone;
}

std::string DescriptionOf(DeviceType model)
{
    for (const ModelDescription& candidate : kModels)
        if (candidate.model == model)
            return candidate.description;
    // DeviceNone has no row, so it ends here, as does an unlisted number such as 2.
    return std::string();
}
