#pragma once

// The window's icon.
extern const char* const marrowby_icon_xpm[];
