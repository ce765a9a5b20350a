#pragma once

// Marks the window program as running, so that the installer and the
// uninstaller ask for Marrowby to be closed before they touch its files.
// On Windows a second start in the same session brings the first window
// forward instead, since two windows would fight over the device's port:
// false then, and this start is to end. Elsewhere always true.
bool MarkRunningAsTheOnlyWindow();
