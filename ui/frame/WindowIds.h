#pragma once

// Window identifiers of the main window's frame: its top row, its notebook
// and its timers. Each page's controls have their identifiers with the page.
enum WindowId
{
    ID_FRAME = 6000,
    ID_NOTEBOOK = 6001,
    ID_SELECT_LANG = 6002,
    ID_SAVE_SETTINGS = 6007,
    ID_LOAD_SETTINGS = 6008,
    ID_COM_TIMER = 6043,
    ID_STATUS_TIMER = 6063
};

enum NotebookPage
{
    PageJournal = 0,
    PageSettings = 1,
    PageService = 2
};
