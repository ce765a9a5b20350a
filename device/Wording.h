#pragma once

// In the window's language, or in English whatever the window speaks (the
// settings file's comments, read by technicians of any language).
enum class Wording
{
    Window,
    English
};
