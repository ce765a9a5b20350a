#pragma once

// The program's own 16 x 16 images in XPM form, transparent background, for
// wxBitmap/wxImage construction.

extern const char* const dialog_accept_xpm[];      // green disc, white check mark
extern const char* const dialog_information_xpm[]; // grey light bulb
extern const char* const dialog_warning_xpm[];     // orange triangle, exclamation mark
extern const char* const dialog_error_xpm[];       // red disc, white horizontal bar

#include <wx/bmpbndl.h>

// One of the images above (or any 16 x 16 image) at 1, 1.5 and 2 times its
// size, so that the toolkit picks the one that fits a scaled screen (it does
// not enlarge a single image by a factor of 1.5).
wxBitmapBundle ScaledBundle(const wxImage& image);
