// A technician plugs one device after another into the same window: the
// second looks exactly as it would on a fresh start, whatever the first was
// (its model, its firmware, the operating mode it reported).
#include "tests/support/GuiFixture.h"
#include "ui/controls/InputCtrl.h"

#include <sstream>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

namespace
{
struct Device
{
    const char* model;
    const char* identification;
};

const Device kDevices[] = {
    {"Pellomarix", "Pellomarix v. 1.0"},      {"Pellomarix", "Pellomarix v. 2.3"},
    {"PellomarixXL", "PellomarixXL v. 2.0 1.1"}, {"PellomarixXL", "PellomarixXL v. 2.0"},
    {"Stornavelquin", "Stornavelquin v. 2.3"},
};

// What a page shows of itself, control by control in window order: shown,
// enabled, its caption, and an input's colour.
void Describe(wxWindow* window, std::ostringstream& out)
{
    out << wxString(window->GetClassInfo()->GetClassName()).utf8_string()
        << (window->IsShown() ? " shown" : " hidden")
        << (window->IsThisEnabled() ? " enabled" : " disabled");
    if (dynamic_cast<wxStaticText*>(window) || dynamic_cast<wxCheckBox*>(window) ||
        dynamic_cast<wxButton*>(window))
        out << " \"" << window->GetLabel().utf8_string() << "\"";
    if (dynamic_cast<InputCtrl*>(window))
        out << " colour " << window->GetBackgroundColour().GetAsString(wxC2S_HTML_SYNTAX).utf8_string();
    out << "\n";
    for (wxWindow* child : window->GetChildren())
        Describe(child, out);
}

void PrintTo(const std::pair<Device, Device>& pair, std::ostream* out)
{
    *out << pair.first.identification << " then " << pair.second.identification;
}

class ModelViewPairs : public GuiTest, public ::testing::WithParamInterface<std::pair<Device, Device>>
{
protected:
    std::string Looks()
    {
        std::ostringstream out;
        Describe(View().m_pageSettings, out);
        Describe(View().m_pageService, out);
        return out.str();
    }

    // A device identified; the building model then reports its area mode,
    // which colours and locks inputs.
    void Identify(const Device& device, int index)
    {
        Deliver(std::string("ID") + device.identification, index);
        Deliver("RI0", index);
        if (std::string(device.model) == "Stornavelquin")
            Deliver("RM1", index);
    }
};

TEST_P(ModelViewPairs, TheSecondDeviceLooksAsOnAFreshStart)
{
    const auto& [first, second] = GetParam();
    AddDevice(second.model);
    CreateFrame(true);
    Identify(second, 0);
    const std::string fresh = Looks();
    TearDown();

    bridge.Unplug(0);
    const int firstIndex = AddDevice(first.model);
    CreateFrame(true);
    Identify(first, firstIndex);
    bridge.Unplug(firstIndex);
    ProcessReceived();
    Tick();
    bridge.Plug(0);
    Tick();
    Identify(second, 0);
    EXPECT_EQ(Looks(), fresh);
}

std::vector<std::pair<Device, Device>> Pairs()
{
    std::vector<std::pair<Device, Device>> pairs;
    for (const Device& first : kDevices)
        for (const Device& second : kDevices)
            if (&first != &second)
                pairs.emplace_back(first, second);
    return pairs;
}

INSTANTIATE_TEST_SUITE_P(Cases, ModelViewPairs, ::testing::ValuesIn(Pairs()), [](const auto& info) {
    std::string name = std::string(info.param.first.identification) + " then " +
                       info.param.second.identification;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
});
} // namespace
