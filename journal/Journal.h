#pragma once

#include <wx/dataview.h>

// The list model behind the Journal page: four columns (type icon, date,
// time, description), one row per journal entry. Rows cannot be edited.
class Journal : public wxDataViewVirtualListModel
{
public:
    Journal();
    ~Journal() override;

    unsigned int GetColumnCount() const override;
    wxString GetColumnType(unsigned int column) const override;
    void GetValueByRow(wxVariant& value, unsigned int row, unsigned int column) const override;
    bool SetValueByRow(const wxVariant& value, unsigned int row, unsigned int column) override;
    bool GetAttrByRow(unsigned int row, unsigned int column, wxDataViewItemAttr& attr) const override;

    size_t Count() const { return 0; }
};
