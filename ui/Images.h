#pragma once

// The program's own 16 x 16 images in XPM form, transparent background, for
// wxBitmap/wxImage construction.

extern const char* const dialog_accept_xpm[];      // green disc, white check mark
extern const char* const dialog_information_xpm[]; // grey light bulb
extern const char* const dialog_warning_xpm[];     // orange triangle, exclamation mark
extern const char* const dialog_error_xpm[];       // red disc, white horizontal bar
