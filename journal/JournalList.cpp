#include "journal/JournalList.h"

#include <algorithm>

JournalList::~JournalList() = default;

size_t JournalList::Import(wxString& text)
{
    // Runs of blanks separate tokens without giving empty ones.
    m_tokenizer = std::make_unique<wxStringTokenizer>(text, " ");
    m_entriesBeforeImport = m_entries.size();
    m_importDay = wxDateTime::Today();
    m_moments = JournalMoments(m_momentFormat);
    return m_tokenizer->CountTokens();
}

bool JournalList::Tokenize(DeviceType model)
{
    if (!m_tokenizer)
        return false;
    const wxString token = m_tokenizer->GetNextToken().Trim(true);
    if (!token.empty())
    {
        auto entry = std::make_unique<JournalData>(model, token, m_importDay, m_moments);
        if (entry->IsValid())
            m_entries.push_back(std::move(entry));
    }
    if (m_tokenizer->HasMoreTokens())
        return true;
    FinishImport();
    return false;
}

void JournalList::FinishImport()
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

void JournalList::Clear()
{
    m_entries.clear();
    m_entriesBeforeImport = 0;
    ShowSelection();
}

void JournalList::ShowEntries(ArrayOfJournalData entries)
{
    m_entries = std::move(entries);
    m_entriesBeforeImport = m_entries.size();
    ShowSelection();
}

void JournalList::SetFilter(const JournalFilter& filter)
{
    m_filter = filter;
    JournalSelection selection = SelectJournalEntries(m_entries, m_filter);
    // A letter more in the search often finds the same rows: the view then
    // keeps its place in the list instead of being rebuilt from the top.
    const bool sameRows = selection.shown == m_selection.shown;
    m_selection = std::move(selection);
    if (!sameRows)
        RowsChanged(m_selection.shown.size());
}

// One notification for the whole list: the view then asks for the rows it
// shows, instead of handling thousands of single appends or removals.
void JournalList::ShowSelection()
{
    m_selection = SelectJournalEntries(m_entries, m_filter);
    RowsChanged(m_selection.shown.size());
}

const JournalData* JournalList::Row(unsigned int row) const
{
    return row < m_selection.shown.size() ? m_entries[m_selection.shown[row]].get() : nullptr;
}
