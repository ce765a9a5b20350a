#pragma once

// Window identifiers of the Service page's controls.
enum ServiceControlId
{
    ID_CLEAR_JOURNAL = 6044,
    ID_HEM_SETPOINT = 6046,
    ID_FW_START = 6059,
    ID_FW_CANCEL = 6060
};
