// Asking a window to close as a window manager does, kept apart from the
// tests' C++ because Xlib's macros (None, Bool, ...) clash with GoogleTest.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Sends WM_DELETE_WINDOW to the window on the X display; 0 when the
// display cannot be opened.
int x_close_window(const char *display, unsigned long window);

#ifdef __cplusplus
}
#endif
