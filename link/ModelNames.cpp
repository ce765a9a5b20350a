#include "link/ModelNames.h"

#include "link/bridge/ModelDescription.h"

// A model is named as its bridge describes it.
wxString ModelName(DeviceType model)
{
    return wxString::FromUTF8(DescriptionOf(model));
}

std::optional<DeviceType> ModelNamed(const wxString& name)
{
    const DeviceType model = ModelNamedBy(name.utf8_string());
    if (model == DeviceTypes::DeviceNone)
        return std::nullopt;
    return model;
}
