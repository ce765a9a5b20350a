#pragma once

// Window identifiers of the Journal page's buttons.
enum JournalControlId
{
    ID_JOURNAL_RELOAD = 6003,
    ID_JOURNAL_SAVE = 6004,
    ID_JOURNAL_CLEAR_TEMP = 6045
};
