#pragma once

#include <wx/window.h>

// Lays out the window and everything in it, innermost first. Group boxes and
// input indicators carry sizers of their own, which a page's Layout does not
// redo when only their contents were shown or hidden.
void LayoutTree(wxWindow* window);
