#pragma once

// Whether the desktop composes windows, so that a window's transparent pixels show what lies
// behind it. Only an X11 desktop may not: there a compositing manager announces itself by owning
// the selection _NET_WM_CM_Sn of its screen. Every other desktop composes.
bool desktopComposesWindows();
