#include "journal/Journal.h"

Journal::Journal() : wxDataViewVirtualListModel(0)
{
}

Journal::~Journal() = default;

unsigned int Journal::GetColumnCount() const
{
    return 4;
}

wxString Journal::GetColumnType(unsigned int column) const
{
    return column == 0 ? "wxDataViewIconText" : "string";
}

void Journal::GetValueByRow(wxVariant&, unsigned int row, unsigned int column) const
{
    // Rows beyond the entries held, and columns beyond the fourth, are left alone.
    if (row >= Count() || column > 3)
        return;
}

bool Journal::SetValueByRow(const wxVariant&, unsigned int, unsigned int)
{
    return false;
}

bool Journal::GetAttrByRow(unsigned int, unsigned int, wxDataViewItemAttr&) const
{
    return false;
}
