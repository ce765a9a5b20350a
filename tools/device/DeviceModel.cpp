#include "tools/device/DeviceModel.h"

namespace devsim
{

std::optional<Model> ParseModel(const std::string& name)
{
    for (Model model : {Model::Pellomarix, Model::PellomarixXL, Model::Stornavelquin})
        if (name == ModelName(model))
            return model;
    return std::nullopt;
}

const char* ModelName(Model model)
{
    switch (model)
    {
    case Model::Pellomarix:
        return "Pellomarix";
    case Model::PellomarixXL:
        return "PellomarixXL";
    case Model::Stornavelquin:
        return "Stornavelquin";
    }
    return "";
}

std::uint32_t ConfigWordMask(Model model)
{
    switch (model)
    {
    case Model::Pellomarix:
        return 0x0FFE; // bits 1..11: two inputs, three outputs, radio, AND, disarm
    case Model::PellomarixXL:
        return 0x7F3E; // bits 1..5 and 8..14: no radio, but sabotage 2, output 3 invert, level
    case Model::Stornavelquin:
        return 0x7FFFF; // bits 0..18
    }
    return 0;
}

bool IsBuildingModel(Model model)
{
    return model == Model::Stornavelquin;
}

} // namespace devsim
