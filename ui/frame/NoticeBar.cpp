#include "ui/frame/NoticeBar.h"

#include <wx/artprov.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

NoticeBar::NoticeBar(wxWindow* parent) : wxPanel(parent)
{
    m_icon = new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmapBundle(wxART_INFORMATION, wxART_MENU));
    m_text = new wxStaticText(this, wxID_ANY, wxEmptyString);
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_icon, 0, wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(6));
    row->Add(m_text, 1, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, FromDIP(6));
    SetSizer(row);
    Bind(wxEVT_SIZE, &NoticeBar::OnSize, this);
    Hide();
}

void NoticeBar::ShowNotice(const wxString& text, bool warning)
{
    m_notice = text;
    m_icon->SetBitmap(wxArtProvider::GetBitmapBundle(warning ? wxART_WARNING : wxART_INFORMATION, wxART_MENU));
    // Light amber for what stands in the way, light blue for what to do
    // next, dark text on both whatever the desktop's theme.
    SetBackgroundColour(warning ? wxColour(255, 236, 179) : wxColour(214, 234, 248));
    m_text->SetForegroundColour(*wxBLACK);
    Show();
    WrapToWidth();
    GetParent()->Layout();
    Refresh();
}

void NoticeBar::HideNotice()
{
    m_notice.clear();
    Hide();
    GetParent()->Layout();
}

bool NoticeBar::WrapToWidth()
{
    const int before = m_text->GetBestSize().y;
    const int room = GetClientSize().x - m_icon->GetSize().x - FromDIP(18);
    // Unwrapped, then wrapped anew. The notice is plain text: "Ports (COM &
    // LPT)" keeps its "&", which a label takes for a mnemonic. Wrap() breaks
    // the escaped label only at blanks, so the "&&" stays whole.
    m_text->SetLabelText(m_notice);
    if (room > 0)
        m_text->Wrap(room);
    m_text->InvalidateBestSize();
    return m_text->GetBestSize().y != before;
}

void NoticeBar::OnSize(wxSizeEvent& event)
{
    event.Skip();
    if (!IsShown() || m_notice.empty())
        return;
    // Another number of lines needs another height: the parent lays the bar
    // out again, which sizes it once more with the same width.
    if (WrapToWidth())
        CallAfter([this] { GetParent()->Layout(); });
    else
        Layout();
}
