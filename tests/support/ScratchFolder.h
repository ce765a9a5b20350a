#pragma once

#include <wx/string.h>

// Folders of a test's own in the system's temporary folder, made empty and
// removed with everything in them.
//
// The removal refuses any folder that is not plainly one of these: with an
// empty or mistaken name a recursive removal falls back to the current
// folder, and under Wine "Z:" alone is the whole Linux file system.

// Makes <temporary folder>/marrowby-<purpose>-<process>-<count> and returns its path;
// reports a test failure and returns an empty string where that fails.
wxString MakeScratchFolder(const wxString& purpose);

// True for an absolute path at least two folders deep whose last folder's
// name begins with "marrowby-".
bool IsScratchFolder(const wxString& folder);

// Removes a scratch folder and everything in it; anything else is left alone
// and reported as a test failure.
void RemoveScratchFolder(const wxString& folder);
