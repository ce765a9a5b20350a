#pragma once

#include "journal/JournalList.h"

#include <wx/bmpbndl.h>
#include <wx/dataview.h>
#include <wx/icon.h>

// The list model behind the Journal page: four columns (type icon, date,
// time, description), one row per entry the filter lets through, oldest
// first. The view learns of new rows with one notification for the whole
// list. Rows cannot be edited.
class Journal : public wxDataViewVirtualListModel, public JournalList
{
public:
    Journal();
    ~Journal() override;

    unsigned int GetColumnCount() const override;
    wxString GetColumnType(unsigned int column) const override;
    void GetValueByRow(wxVariant& value, unsigned int row, unsigned int column) const override;
    bool SetValueByRow(const wxVariant& value, unsigned int row, unsigned int column) override;
    bool GetAttrByRow(unsigned int row, unsigned int column, wxDataViewItemAttr& attr) const override;

private:
    void RowsChanged(size_t rows) override;

    // By JournalEntryType; drawn larger on a scaled screen.
    wxBitmapBundle m_icons[3];
};
