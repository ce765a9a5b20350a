#pragma once

class wxWindow;

// Whether a notebook page passes the toolkit's idle pass on to its controls:
// only while it is the page on show. The pass visits every window of the
// program each time the event loop has handled something (a tick, a line,
// a redraw); the Settings page alone holds hundreds of controls, which have
// nothing to do while another page is on show. The page selected again takes
// the next pass, and with it anything its controls left for idle time.
bool PageTakesIdlePass(const wxWindow& page);
