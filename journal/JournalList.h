#pragma once

#include "journal/JournalData.h"
#include "journal/JournalFilter.h"

#include <memory>
#include <wx/tokenzr.h>

// The entries behind the Journal page's list, oldest first, and the rows the
// filter lets through. Every token that reads is kept, an event the tool does
// not know included; a token that does not read at all (not hexadecimal, too
// short) holds nothing to show and is passed over. The device's journal text is imported token by token;
// the rows change only when the last token is decoded, so that the list shows
// the journal complete and sorted. The entries themselves (what a save
// writes) stay whole whatever the filter shows.
class JournalList
{
public:
    virtual ~JournalList();

    // How the entries imported from now on write their date and time.
    void SetMomentFormat(const JournalMomentFormat& format) { m_momentFormat = format; }
    // Starts an import of the journal text; returns the number of tokens.
    size_t Import(wxString& text);
    // Decodes the next token; true while more tokens follow.
    bool Tokenize(DeviceType model);
    void Clear();
    // Replaces every entry with these, as they come (a saved journal's).
    void ShowEntries(ArrayOfJournalData entries);
    // Shows the entries this filter lets through, from now on.
    void SetFilter(const JournalFilter& filter);
    // The rows shown and the counts of the whole list.
    const JournalSelection& Selection() const { return m_selection; }

    size_t Count() const { return m_entries.size(); }
    const JournalData* Item(size_t index) const { return m_entries[index].get(); }
    const ArrayOfJournalData& Entries() const { return m_entries; }
    // The entry shown in this row; nothing beyond the rows shown.
    const JournalData* Row(unsigned int row) const;

protected:
    // The rows shown have changed: now there are this many.
    virtual void RowsChanged(size_t rows) { (void)rows; }

private:
    void FinishImport();
    void ShowSelection();

    ArrayOfJournalData m_entries;
    JournalFilter m_filter;
    JournalSelection m_selection;
    std::unique_ptr<wxStringTokenizer> m_tokenizer;
    size_t m_entriesBeforeImport = 0;
    wxDateTime m_importDay; // stands in for a token's bad month or day
    JournalMomentFormat m_momentFormat;
    JournalMoments m_moments; // of the import in progress
};
