// The window on a small laptop's screen: at 1024 x 768 every control of
// every page is reached by scrolling down only, for every model, in English
// and in German; at 1366 x 768 the building model's faults and battery are
// in sight without any scrolling. The window manager's title bar is left
// off the height, as a maximised window has it.
#include "tests/support/GuiFixture.h"
#include "ui/preferences/InterfaceLanguage.h"

#include <string>
#include <wx/app.h>
#include <wx/translation.h>

namespace
{
constexpr int kTitleBarHeight = 32;

struct ScreenCase
{
    const char* model;
    bool german;
};

void PrintTo(const ScreenCase& c, std::ostream* out)
{
    *out << c.model << (c.german ? " in German" : " in English");
}

class SmallScreen : public GuiTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void SetUp() override
    {
        if (!GetParam().german)
            return;
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(MARROWBY_BUILD_LOCALE_DIR);
        ASSERT_TRUE(UseInterfaceLanguage(wxLANGUAGE_GERMAN));
    }
    void TearDown() override
    {
        GuiTest::TearDown();
        UseInterfaceLanguage(wxLANGUAGE_ENGLISH);
    }

    // The model's window, maximised on a screen of this size.
    void OpenOnScreen(int width, int height)
    {
        ConnectAs(GetParam().model, true);
        ResizeFrame(width, height - kTitleBarHeight);
    }
    void Settle()
    {
        for (int i = 0; i < 5; ++i)
            wxTheApp->Yield(true);
    }
};

// The shown controls of a page that reach past the right edge of what the
// page shows, with how far they reach.
std::vector<std::string> ControlsRightOfView(wxWindow* page)
{
    const int visibleRight = page->ClientToScreen(wxPoint(page->GetClientSize().x, 0)).x;
    std::vector<std::string> beyond;
    std::vector<wxWindow*> pending(page->GetChildren().begin(), page->GetChildren().end());
    while (!pending.empty())
    {
        wxWindow* control = pending.back();
        pending.pop_back();
        if (!control->IsShownOnScreen())
            continue;
        const int right = control->GetScreenRect().GetRight() + 1;
        if (right > visibleRight)
            beyond.push_back(wxString(control->GetClassInfo()->GetClassName()).utf8_string() + " \"" +
                             control->GetLabel().utf8_string() + "\" by " +
                             std::to_string(right - visibleRight));
        pending.insert(pending.end(), control->GetChildren().begin(), control->GetChildren().end());
    }
    return beyond;
}

TEST_P(SmallScreen, EveryPageFitsTheWidthOfA1024By768Screen)
{
    OpenOnScreen(1024, 768);
    auto v = View();
    EXPECT_LE(frame->GetMinSize().x, 1024);
    EXPECT_LE(frame->GetMinSize().y, 768 - kTitleBarHeight);

    const std::pair<int, wxWindow*> pages[] = {
        {PageJournal, v.m_pageJournal}, {PageSettings, v.m_pageSettings}, {PageService, v.m_pageService}};
    for (const auto& [number, page] : pages)
    {
        SCOPED_TRACE(v.m_notebook->GetPageText(number).utf8_string());
        SelectPage(number);
        Settle();
        EXPECT_EQ(ControlsRightOfView(page), std::vector<std::string>{});
    }
    // The Settings page scrolls down only.
    EXPECT_LE(v.m_pageSettings->GetVirtualSize().x, v.m_pageSettings->GetClientSize().x);
}

TEST_P(SmallScreen, TheSmallestWindowLeavesTheIdentificationItsWidth)
{
    OpenOnScreen(1024, 768);
    ResizeFrame(frame->GetMinSize().x, frame->GetMinSize().y);
    wxTextCtrl* identification = View().m_txtDeviceId;
    EXPECT_GE(identification->GetSize().x, identification->GetTextExtent("Stornavelquin v. 2.3").x);
}

// The building model's, whose battery group is the tallest.
class WideLaptopScreen : public SmallScreen
{
};

TEST_P(WideLaptopScreen, FaultsAndBatteryNeedNoScrollingAt1366By768)
{
    OpenOnScreen(1366, 768);
    auto v = View();
    wxWindow* page = v.m_pageSettings;
    const wxRect inSight(page->ClientToScreen(wxPoint(0, 0)), page->GetClientSize());
    for (wxWindow* group : {v.settings.m_txtFaults->GetParent(), static_cast<wxWindow*>(v.settings.m_grpBattery)})
    {
        SCOPED_TRACE(group->GetLabel().utf8_string());
        EXPECT_TRUE(inSight.Contains(group->GetScreenRect()))
            << "in sight " << inSight.x << "," << inSight.y << " " << inSight.width << "x"
            << inSight.height << "; the group " << group->GetScreenRect().x << ","
            << group->GetScreenRect().y << " " << group->GetSize().x << "x" << group->GetSize().y;
    }
}

INSTANTIATE_TEST_SUITE_P(Models, SmallScreen,
                         ::testing::Values(ScreenCase{"Pellomarix", false}, ScreenCase{"Pellomarix", true},
                                           ScreenCase{"PellomarixXL", false}, ScreenCase{"PellomarixXL", true},
                                           ScreenCase{"Stornavelquin", false},
                                           ScreenCase{"Stornavelquin", true}),
                         [](const auto& info) {
                             return std::string(info.param.model) + (info.param.german ? "German" : "English");
                         });

INSTANTIATE_TEST_SUITE_P(BuildingModel, WideLaptopScreen,
                         ::testing::Values(ScreenCase{"Stornavelquin", false},
                                           ScreenCase{"Stornavelquin", true}),
                         [](const auto& info) { return info.param.german ? "German" : "English"; });
} // namespace
