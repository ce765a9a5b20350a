#include "link/ModelNames.h"

namespace
{
struct NamedModel
{
    const char* name;
    DeviceType model;
};
const NamedModel kModels[] = {
    {"Pellomarix", DeviceTypes::DevicePellomarix},
    {"PellomarixXL", DeviceTypes::DevicePellomarixXL},
    {"Stornavelquin", DeviceTypes::DeviceStornavelquin},
};
} // namespace

wxString ModelName(DeviceType model)
{
    for (const NamedModel& named : kModels)
        if (named.model == model)
            return named.name;
    return wxString();
}

std::optional<DeviceType> ModelNamed(const wxString& name)
{
    for (const NamedModel& named : kModels)
        if (name == named.name)
            return named.model;
    return std::nullopt;
}
