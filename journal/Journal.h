#pragma once

#include "journal/JournalData.h"
#include "journal/JournalFilter.h"

#include <memory>
#include <wx/dataview.h>
#include <wx/icon.h>
#include <wx/tokenzr.h>

// The list model behind the Journal page: four columns (type icon, date,
// time, description), one row per journal entry, oldest first. The device's
// journal text is imported token by token; the view learns of the new rows
// only when the last token is decoded, so it shows the journal complete and
// sorted. The rows are the entries the filter lets through; the entries
// themselves (what a save writes) stay whole. Rows cannot be edited.
class Journal : public wxDataViewVirtualListModel
{
public:
    Journal();
    ~Journal() override;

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

    unsigned int GetColumnCount() const override;
    wxString GetColumnType(unsigned int column) const override;
    void GetValueByRow(wxVariant& value, unsigned int row, unsigned int column) const override;
    bool SetValueByRow(const wxVariant& value, unsigned int row, unsigned int column) override;
    bool GetAttrByRow(unsigned int row, unsigned int column, wxDataViewItemAttr& attr) const override;

private:
    void FinishImport();
    void ShowSelection();
    const JournalData* Row(unsigned int row) const;

    ArrayOfJournalData m_entries;
    JournalFilter m_filter;
    JournalSelection m_selection;
    std::unique_ptr<wxStringTokenizer> m_tokenizer;
    size_t m_entriesBeforeImport = 0;
    wxDateTime m_importDay; // stands in for a token's bad month or day
    wxIcon m_icons[3]; // by JournalEntryType
};
