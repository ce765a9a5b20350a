#pragma once

#include <wx/panel.h>

class wxStaticBitmap;
class wxStaticText;

// A bar across the window with an icon and a notice that wraps to the bar's
// width, so that a long advice stays whole on a small screen and in a longer
// language. Hidden while it has nothing to say; its parent is laid out again
// when it shows, hides or needs another number of lines.
class NoticeBar : public wxPanel
{
public:
    explicit NoticeBar(wxWindow* parent);

    void ShowNotice(const wxString& text, bool warning);
    void HideNotice();
    wxString Notice() const { return m_notice; } // empty while hidden

private:
    void OnSize(wxSizeEvent& event);
    // Wraps the notice to the text's room; true when its height changed.
    bool WrapToWidth();

    wxStaticBitmap* m_icon = nullptr;
    wxStaticText* m_text = nullptr;
    wxString m_notice;
};
