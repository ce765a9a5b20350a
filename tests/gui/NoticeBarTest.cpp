// The notice bar on its own: the text it shows is the notice as given, on
// one line where the bar is wide enough and wrapped where it is not.
#include "ui/frame/NoticeBar.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
struct WidthCase
{
    int width;
    bool wraps;
};

wxStaticText* TextOf(NoticeBar& bar)
{
    for (wxWindow* child : bar.GetChildren())
        if (auto* text = dynamic_cast<wxStaticText*>(child))
            return text;
    return nullptr;
}

// "&" is no mnemonic here: Windows names the Device Manager's group so.
TEST(NoticeBarTest, ShowsAnAmpersandAsItIsWrappedOrNot)
{
    const wxString notice = "Device Manager, Ports (COM & LPT), USB Serial Port (COM7): lower the "
                            "Latency Timer & plug the device in again.";
    for (const WidthCase c : {WidthCase{2000, false}, WidthCase{250, true}})
    {
        SCOPED_TRACE(c.width);
        auto* frame = new wxFrame(nullptr, wxID_ANY, "notice");
        auto* panel = new wxPanel(frame);
        auto* bar = new NoticeBar(panel);
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(bar, 0, wxEXPAND);
        panel->SetSizer(column);
        panel->SetSize(c.width, 400);

        bar->ShowNotice(notice, true);
        const wxString shown = TextOf(*bar)->GetLabelText();
        EXPECT_EQ(shown.Contains("\n"), c.wraps) << shown;
        wxString unwrapped = shown;
        unwrapped.Replace("\n", " ");
        EXPECT_EQ(unwrapped, notice) << shown;
        frame->Destroy();
        wxTheApp->ProcessIdle(); // deletes it
    }
}
} // namespace
