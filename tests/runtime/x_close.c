// A window asked to close with WM_DELETE_WINDOW, as a window manager asks
// when its user clicks the close button (see x_close.h).
#include "x_close.h"

#include <X11/Xlib.h>
#include <string.h>

int x_close_window(const char *display, unsigned long window) {
  Display *d = XOpenDisplay(display);
  if (!d) return 0;
  XEvent e;
  memset(&e, 0, sizeof e);
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, window, False, NoEventMask, &e);
  XCloseDisplay(d);
  return 1;
}
