#include "ui/controls/GroupColumns.h"

#include <algorithm>
#include <utility>
#include <wx/sizer.h>

GroupColumns::GroupColumns(wxWindow* content, std::vector<Arrangement> arrangements, int border)
    : m_content(content), m_arrangements(std::move(arrangements)), m_border(border)
{
}

int GroupColumns::WidthNeeded(size_t columnCount) const
{
    int width = 0;
    for (const Column& column : m_arrangements.at(columnCount - 1))
    {
        int widest = 0;
        for (wxWindow* group : column)
        {
            if (!group->IsShown())
                continue;
            // A group's best size is kept from its last measurement; the
            // controls a model shows or renames may have changed it since.
            group->InvalidateBestSize();
            widest = std::max(widest, group->GetEffectiveMinSize().x + 2 * m_border);
        }
        width += widest;
    }
    return width;
}

bool GroupColumns::FitWidth(int width)
{
    size_t fitting = 1;
    for (size_t count = m_arrangements.size(); count > 1; --count)
        if (WidthNeeded(count) <= width)
        {
            fitting = count;
            break;
        }
    if (static_cast<int>(fitting) == m_columnCount)
        return false;
    m_columnCount = static_cast<int>(fitting);
    Apply(m_arrangements[fitting - 1]);
    return true;
}

void GroupColumns::Apply(const Arrangement& arrangement)
{
    // The old sizer lets go of the groups before the new one takes them.
    m_content->SetSizer(nullptr);

    // A flexible grid needs only the sum of its columns' widths and shares
    // what is left over evenly; a box sizer of growing columns would ask for
    // the widest column as many times as there are columns.
    auto* row = new wxFlexGridSizer(1, static_cast<int>(arrangement.size()), 0, 0);
    for (size_t index = 0; index < arrangement.size(); ++index)
    {
        auto* column = new wxBoxSizer(wxVERTICAL);
        for (wxWindow* group : arrangement[index])
            column->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, m_border);
        column->AddSpacer(m_border);
        column->AddStretchSpacer(1); // the groups stack at the top
        row->Add(column, 1, wxEXPAND);
        row->AddGrowableCol(index, 1);
    }
    m_content->SetSizer(row);
}
