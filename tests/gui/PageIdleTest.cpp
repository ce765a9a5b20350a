// The toolkit's idle pass, which follows every tick, line and redraw, visits
// only the page on show: the hidden Settings page's hundreds of controls are
// left alone while the technician reads the journal, and take the pass again
// once their page is chosen.
#include "tests/support/GuiFixture.h"

#include <map>
#include <wx/app.h>

namespace
{
using PageIdleTest = GuiTest;
} // namespace

TEST_F(PageIdleTest, OnlyThePageOnShowTakesTheIdlePass)
{
    ConnectAs("Stornavelquin", true); // with the Service page
    auto v = View();
    const std::map<int, wxWindow*> pages = {
        {PageJournal, v.m_pageJournal}, {PageSettings, v.m_pageSettings}, {PageService, v.m_pageService}};
    std::map<int, int> passes;
    for (const auto& [page, window] : pages)
    {
        // A control deep in the page, as the toolkit's pass reaches it.
        wxWindow* control = window->GetChildren().GetLast()->GetData();
        control->SetExtraStyle(control->GetExtraStyle() | wxWS_EX_PROCESS_IDLE);
        control->Bind(wxEVT_IDLE, [&passes, page = page](wxIdleEvent& event) {
            ++passes[page];
            event.Skip();
        });
    }
    for (const auto& [shown, window] : pages)
    {
        SelectPage(shown);
        passes.clear();
        wxTheApp->ProcessIdle();
        for (const auto& [page, other] : pages)
            EXPECT_EQ(passes[page], page == shown ? 1 : 0) << "page " << page << " while " << shown << " is shown";
    }
}
