#include "journal/Journal.h"

#include "ui/Images.h"

#include <algorithm>

Journal::Journal()
    : wxDataViewVirtualListModel(0),
      m_icons{wxIcon(dialog_information_xpm), wxIcon(dialog_warning_xpm), wxIcon(dialog_error_xpm)}
{
}

Journal::~Journal() = default;

size_t Journal::Import(wxString& text)
{
    // Runs of blanks separate tokens without giving empty ones.
    m_tokenizer = std::make_unique<wxStringTokenizer>(text, " ");
    m_entriesBeforeImport = m_entries.size();
    m_importDay = wxDateTime::Today();
    return m_tokenizer->CountTokens();
}

bool Journal::Tokenize(DeviceType model)
{
    if (!m_tokenizer)
        return false;
    const wxString token = m_tokenizer->GetNextToken().Trim(true);
    if (!token.empty())
    {
        auto entry = std::make_unique<JournalData>(model, token, m_importDay);
        if (entry->IsValid())
            m_entries.push_back(std::move(entry));
    }
    if (m_tokenizer->HasMoreTokens())
        return true;
    FinishImport();
    return false;
}

void Journal::FinishImport()
{
    // The device sends its newest entry first. Turned round, entries of the
    // same second keep the order in which they happened through the stable sort.
    std::reverse(m_entries.begin() + static_cast<std::ptrdiff_t>(m_entriesBeforeImport), m_entries.end());
    std::stable_sort(m_entries.begin(), m_entries.end(), [](const auto& a, const auto& b) {
        return a->GetEventDateTime().IsEarlierThan(b->GetEventDateTime());
    });
    if (m_entries.size() != m_entriesBeforeImport)
        ShowSelection();
    m_entriesBeforeImport = m_entries.size();
}

void Journal::Clear()
{
    m_entries.clear();
    m_entriesBeforeImport = 0;
    ShowSelection();
}

void Journal::ShowEntries(ArrayOfJournalData entries)
{
    m_entries = std::move(entries);
    m_entriesBeforeImport = m_entries.size();
    ShowSelection();
}

void Journal::SetFilter(const JournalFilter& filter)
{
    m_filter = filter;
    JournalSelection selection = SelectJournalEntries(m_entries, m_filter);
    // A letter more in the search often finds the same rows: the view then
    // keeps its place in the list instead of being rebuilt from the top.
    const bool sameRows = selection.shown == m_selection.shown;
    m_selection = std::move(selection);
    if (!sameRows)
        Reset(static_cast<unsigned int>(m_selection.shown.size()));
}

// One notification for the whole list: the view then asks for the rows it
// shows, instead of handling thousands of single appends or removals.
void Journal::ShowSelection()
{
    m_selection = SelectJournalEntries(m_entries, m_filter);
    Reset(static_cast<unsigned int>(m_selection.shown.size()));
}

const JournalData* Journal::Row(unsigned int row) const
{
    return row < m_selection.shown.size() ? m_entries[m_selection.shown[row]].get() : nullptr;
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
