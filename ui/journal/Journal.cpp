#include "ui/journal/Journal.h"

#include "ui/controls/Images.h"

#include <wx/image.h>

Journal::Journal()
    : wxDataViewVirtualListModel(0),
      m_icons{ScaledBundle(wxImage(dialog_information_xpm)), ScaledBundle(wxImage(dialog_warning_xpm)),
              ScaledBundle(wxImage(dialog_error_xpm))}
{
}

Journal::~Journal() = default;

// One notification for the whole list: the view then asks for the rows it
// shows, instead of handling thousands of single appends or removals.
void Journal::RowsChanged(size_t rows)
{
    Reset(static_cast<unsigned int>(rows));
}

unsigned int Journal::GetColumnCount() const
{
    return 4;
}

wxString Journal::GetColumnType(unsigned int column) const
{
    return column == 0 ? "wxDataViewIconText" : "string";
}

void Journal::GetValueByRow(wxVariant& value, unsigned int row, unsigned int column) const
{
    // Rows beyond those shown, and columns beyond the fourth, are left alone.
    const JournalData* shown = Row(row);
    if (!shown || column > 3)
        return;
    const JournalData& entry = *shown;
    switch (column)
    {
    case 0: value << wxDataViewIconText(wxEmptyString, m_icons[entry.GetTypeValue()]); break;
    case 1: value = entry.GetEventDate(); break;
    case 2: value = entry.GetEventTime(); break;
    case 3: value = entry.GetDescription(); break;
    }
}

bool Journal::SetValueByRow(const wxVariant&, unsigned int, unsigned int)
{
    return false;
}

bool Journal::GetAttrByRow(unsigned int row, unsigned int column, wxDataViewItemAttr& attr) const
{
    const JournalData* shown = Row(row);
    if (!shown || column > 3 || shown->GetTypeValue() != JournalError)
        return false;
    attr.SetColour(wxColour(255, 0, 0));
    return true;
}
