#pragma once

#include <functional>

// Marks the window program as running, so that the installer and the
// uninstaller ask for Marrowby to be closed before they touch its files.
// On Windows a second start in the same session brings the first window
// forward instead, since two windows would fight over the device's port:
// false then, and this start is to end. A second start given the right
// service code tells the first window so (the fact, never the code), as the
// Service page it was started for does not come with the window brought
// forward. Elsewhere always true: every start opens its own window.
bool MarkRunningAsTheOnlyWindow(bool serviceModeAsked);

// In the first window's program: `tell` runs on the window's thread, after
// the message that brought it, each time a later start asked for service
// mode and ended. Windows only; elsewhere no start asks.
void ListenForServiceModeAskedByLaterStarts(std::function<void()> tell);
