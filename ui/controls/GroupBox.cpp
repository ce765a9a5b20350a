#include "ui/controls/GroupBox.h"

#include <wx/sizer.h>

GroupBox::GroupBox(wxWindow* parent, const wxString& label)
    : wxStaticBox(parent, wxID_ANY, label)
{
}

GroupBox::GroupBox(wxWindow* parent, wxWindow* labelWindow)
    : wxStaticBox(parent, wxID_ANY, labelWindow)
{
}

wxSize GroupBox::DoGetBestSize() const
{
    wxSize best = wxStaticBox::DoGetBestSize();
    if (GetSizer())
    {
        int top = 0;
        int other = 0;
        GetBordersForSizer(&top, &other);
        best.IncBy(2 * other, top + other);
    }
    return best;
}

#ifdef __WXGTK__
bool GroupBox::GTKWidgetNeedsMnemonic() const
{
    return m_labelWin == nullptr && wxStaticBox::GTKWidgetNeedsMnemonic();
}
#endif
