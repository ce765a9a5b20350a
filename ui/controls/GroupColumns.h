#pragma once

#include <vector>
#include <wx/window.h>

// A page's group boxes in as many columns as the page is wide enough for.
// Each number of columns has a fixed arrangement of its own, so that at one
// width a group is always found in the same place; a group that a model
// hides takes no room. The arrangement changes only when the number of
// columns that fit changes, not at every layout.
class GroupColumns
{
public:
    using Column = std::vector<wxWindow*>;       // groups, top to bottom
    using Arrangement = std::vector<Column>;     // columns, left to right

    // arrangements[n - 1] is the arrangement in n columns; every group of the
    // content appears once in each. `border` is kept around every group.
    GroupColumns(wxWindow* content, std::vector<Arrangement> arrangements, int border);

    // Sets the content's sizer to the most columns whose groups fit side by
    // side in `width`, or to one column when even two do not fit. True when
    // the number of columns changed.
    bool FitWidth(int width);
    int ColumnCount() const { return m_columnCount; }
    // The width the arrangement in n columns needs with the groups shown now.
    int WidthNeeded(size_t columnCount) const;

private:
    void Apply(const Arrangement& arrangement);

    wxWindow* m_content;
    std::vector<Arrangement> m_arrangements;
    int m_border;
    int m_columnCount = 0;
};
