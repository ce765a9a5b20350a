#pragma once

// Window identifiers of the Service page's controls and the firmware
// update's timers.
enum ServiceControlId
{
    ID_CLEAR_JOURNAL = 6044,
    ID_HEM_SETPOINT = 6046,
    ID_FW_START = 6059,
    ID_FW_CANCEL = 6060,
    ID_FW_TIMER = 6061,
    ID_FW_RESTART_TIMER = 6064,
    ID_FW_LONGEST_RESTART_TIMER = 6065
};
