#include "ui/controls/PageIdle.h"

#include <wx/bookctrl.h>

bool PageTakesIdlePass(const wxWindow& page)
{
    const auto* book = wxDynamicCast(page.GetParent(), wxBookCtrlBase);
    return !book || book->GetCurrentPage() == &page;
}
