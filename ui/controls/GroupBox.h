#pragma once

#include <wx/statbox.h>

// A group box that lays out its own children with its own sizer. The toolkit
// places that sizer inside the box's frame and title, but on GTK it leaves them
// out of the box's best size, so a box sized by its parent's sizer would cut
// off the bottom of its contents; this box counts them.
class GroupBox : public wxStaticBox
{
public:
    GroupBox(wxWindow* parent, const wxString& label);
    // The title is a control, e.g. a check box that switches the group on.
    GroupBox(wxWindow* parent, wxWindow* labelWindow);

protected:
    wxSize DoGetBestSize() const override;
#ifdef __WXGTK__
    // GTK would make the title the keyboard label of the next control, which
    // only works for a text title.
    bool GTKWidgetNeedsMnemonic() const override;
#endif
};
