/* The live window (SDL2): the screen scaled by a whole factor in its four
   greys, the frames shown as frame points make them, and the keyboard as
   the device's keys. Keys wait in a queue until the program reads them.
   Closing the window gives the key KRN_KEY_CLOSE, which the program sees
   as Esc (frames.c ends the run after it). F12 saves the frame shown. */
#include <SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "capture.h"
#include "util.h"
#include "window.h"

#define QUEUE_SIZE 256
#define EVENTS_EVERY_NS 4000000LL /* events are handled this often during Esc checks */
#define WAIT_STEP_MS 10           /* the longest sleep between two looks at the events */
#define DISPLAY_SHARE 90          /* percent of the display the fitted window may take */

/* The keys of the keyboard that are the device's keys; those that type a
   character (Space among them) come as text. */
static const struct {
  SDL_Keycode sym; /* the keyboard's key */
  int key;         /* the device's key */
} window_keys[] = {
    {SDLK_LEFT, KEY_LEFT},       {SDLK_RIGHT, KEY_RIGHT},  {SDLK_UP, KEY_UP},           {SDLK_DOWN, KEY_DOWN},
    {SDLK_RETURN, KEY_ENTER},    {SDLK_KP_ENTER, KEY_ENTER}, {SDLK_ESCAPE, KEY_ESC},    {SDLK_TAB, KEY_TAB},
    {SDLK_BACKSPACE, KEY_BACKSPACE}, {SDLK_DELETE, KEY_DEL}, {SDLK_F1, KEY_SELECT},     {SDLK_F2, KEY_HELP},
    {SDLK_F3, KEY_MENU},
};

/* SDL2 is loaded when a window opens, not linked: a run without a window
   does not load it and the forty libraries it brings. The functions the
   window calls, each through its pointer in `sdl`. */
#define SDL_CALLS(X)                                                                                        \
  X(GetDesktopDisplayMode) X(GetCurrentVideoDriver) X(SetHint) X(Init) X(GetError) X(CreateWindow)         \
  X(StartTextInput) X(DestroyWindow) X(Quit) X(GetWindowSurface) X(MapRGB) X(FillRect)                     \
  X(UpdateWindowSurface) X(PollEvent) X(WaitEventTimeout)
#define SDL_POINTER(name) __typeof__(SDL_##name) *name;
static struct {
  SDL_CALLS(SDL_POINTER)
} sdl;
static int sdl_loaded;

/* 1 when SDL2 is loaded; else problem says why not. It stays loaded. */
static int load_sdl(char *problem, size_t problem_size) {
  if (sdl_loaded) return 1;
  void *library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    snprintf(problem, problem_size, "cannot open a window: %s", dlerror());
    return 0;
  }
#define SDL_LOAD(name)                                                                      \
  *(void **)&sdl.name = dlsym(library, "SDL_" #name);                                       \
  if (!sdl.name) {                                                                          \
    snprintf(problem, problem_size, "cannot open a window: libSDL2 has no SDL_%s", #name);  \
    return 0;                                                                               \
  }
  SDL_CALLS(SDL_LOAD)
#undef SDL_LOAD
  sdl_loaded = 1;
  return 1;
}

/* Xlib ends the process at any protocol error unless told otherwise, and
   SDL2 leaves it so. While a window closes, an event may still be sent to
   a window already gone (BadWindow): nothing the program does, and no
   reason to end its run. The window's own failures come back from SDL's
   calls, which it checks with handlers of its own around them. */
static int ignore_x_error(void *display, void *event) {
  (void)display;
  (void)event;
  return 0;
}

static void keep_x_errors_from_ending_the_run(void) {
  void *x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!x11) return; /* not on X11 */
  void *(*set_handler)(int (*)(void *, void *));
  *(void **)&set_handler = dlsym(x11, "XSetErrorHandler");
  if (set_handler) set_handler(ignore_x_error);
  dlclose(x11);
}

static SDL_Window *window;
static int sdl_started;
static int width, height, scale;   /* the screen's size and the window pixels per screen pixel */
static unsigned char *shown;       /* the frame shown, width by height */
static int queue[QUEUE_SIZE];      /* keys not yet read */
static int queued;
static int closed;                 /* its user closed the window */
static long long last_events_ns;   /* when the events were last handled */

static long long now_ns(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

static void push(int key) {
  if (queued < QUEUE_SIZE) queue[queued++] = key;
}

static int take(void) {
  int key = queue[0];
  memmove(queue, queue + 1, (size_t)--queued * sizeof *queue);
  return key;
}

/* The largest whole factor at which the window fits the display. */
static int fitting_scale(void) {
  SDL_DisplayMode mode;
  if (sdl.GetDesktopDisplayMode(0, &mode) != 0) return 1;
  int by_width = mode.w * DISPLAY_SHARE / 100 / width, by_height = mode.h * DISPLAY_SHARE / 100 / height;
  int s = by_width < by_height ? by_width : by_height;
  return s < 1 ? 1 : s;
}

/* SDL falls back on drivers that show nothing when there is no display. */
static int showing_driver(void) {
  const char *driver = sdl.GetCurrentVideoDriver();
  return driver && strcmp(driver, "offscreen") != 0 && strcmp(driver, "dummy") != 0 && strcmp(driver, "evdev") != 0;
}

int krn_window_open(int screen_width, int screen_height, int wanted_scale, char *problem, size_t problem_size) {
  krn_window_close();
  width = screen_width;
  height = screen_height;
  const char *x11 = getenv("DISPLAY"), *wayland = getenv("WAYLAND_DISPLAY");
  if ((!x11 || !*x11) && (!wayland || !*wayland)) {
    snprintf(problem, problem_size, "cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are not set)");
    return 0;
  }
  if (!load_sdl(problem, problem_size)) return 0;
  sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); /* the runtime's own handlers stay */
  /* The window's surface goes to the display as it is, not through an
     OpenGL texture: four greys need no graphics driver loaded (and
     unloaded again at the end). */
  sdl.SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (sdl.Init(SDL_INIT_VIDEO) != 0) {
    snprintf(problem, problem_size, "cannot open a window: %s", sdl.GetError());
    return 0;
  }
  sdl_started = 1;
  keep_x_errors_from_ending_the_run();
  if (!showing_driver()) {
    snprintf(problem, problem_size, "cannot open a window: no display that shows one");
    return 0;
  }
  scale = wanted_scale > 0 ? wanted_scale : fitting_scale();
  window = sdl.CreateWindow("bas2c", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width * scale, height * scale,
                            SDL_WINDOW_SHOWN);
  if (!window) {
    snprintf(problem, problem_size, "cannot open a window of %dx%d: %s", width * scale, height * scale,
             sdl.GetError());
    return 0;
  }
  shown = krn_alloc((size_t)width * (size_t)height);
  sdl.StartTextInput();
  return 1;
}

void krn_window_close(void) {
  if (window) sdl.DestroyWindow(window);
  window = NULL;
  if (sdl_started) sdl.Quit();
  sdl_started = 0;
  free(shown);
  shown = NULL;
  queued = 0;
  closed = 0;
}

int krn_window_is_open(void) { return window != NULL; }

int krn_window_closed(void) { return closed; }

/* The frame shown, each pixel a square of scale by scale, runs of one
   colour in one rectangle. */
static void paint(void) {
  SDL_Surface *surface = window ? sdl.GetWindowSurface(window) : NULL;
  if (!surface) return;
  static const Uint8 greys[4] = {255, 170, 85, 0};
  Uint32 colours[4];
  for (int i = 0; i < 4; i++) colours[i] = sdl.MapRGB(surface->format, greys[i], greys[i], greys[i]);
  for (int y = 0; y < height; y++) {
    const unsigned char *row = shown + (size_t)y * (size_t)width;
    for (int x = 0; x < width;) {
      int run = 1;
      while (x + run < width && row[x + run] == row[x]) run++;
      SDL_Rect r = {x * scale, y * scale, run * scale, scale};
      sdl.FillRect(surface, &r, colours[row[x] & 3]);
      x += run;
    }
  }
  sdl.UpdateWindowSurface(window);
}

void krn_window_show(const unsigned char *pixels) {
  if (!window) return;
  memcpy(shown, pixels, (size_t)width * (size_t)height);
  paint();
}

static void close_window(void) {
  if (closed) return;
  closed = 1;
  push(KRN_KEY_CLOSE);
  sdl.DestroyWindow(window);
  window = NULL;
}

/* The characters of UTF-8 text that have a code below 256 (two bytes
   starting with 0xC2 or 0xC3); longer characters are no keys. */
static void push_text(const char *text) {
  const unsigned char *s = (const unsigned char *)text;
  while (*s) {
    unsigned c = *s++;
    if (c >= 0x80) {
      unsigned code = 0;
      if ((c == 0xC2 || c == 0xC3) && (*s & 0xC0) == 0x80) code = ((c & 0x1F) << 6) | (*s & 0x3F);
      while ((*s & 0xC0) == 0x80) s++;
      c = code;
    }
    if (c >= ' ' && c != KEY_DEL) push((int)c);
  }
}

static void key_down(SDL_Keycode sym) {
  if (sym == SDLK_F12) {
    krn_capture_screenshot(shown);
    return;
  }
  for (size_t i = 0; i < sizeof window_keys / sizeof *window_keys; i++)
    if (window_keys[i].sym == sym) push(window_keys[i].key);
}

static void handle(const SDL_Event *e) {
  switch (e->type) {
    case SDL_QUIT: close_window(); break;
    case SDL_WINDOWEVENT:
      if (e->window.event == SDL_WINDOWEVENT_CLOSE)
        close_window();
      else if (e->window.event == SDL_WINDOWEVENT_EXPOSED || e->window.event == SDL_WINDOWEVENT_RESTORED)
        paint();
      break;
    case SDL_KEYDOWN: key_down(e->key.keysym.sym); break;
    case SDL_TEXTINPUT: push_text(e->text.text); break;
    default: break;
  }
}

void krn_window_events(void) {
  if (!sdl_started) return;
  SDL_Event e;
  while (sdl.PollEvent(&e)) handle(&e);
  last_events_ns = now_ns();
}

void krn_window_events_now_and_then(void) {
  if (now_ns() - last_events_ns >= EVENTS_EVERY_NS) krn_window_events();
}

int krn_window_key_peek(void) {
  krn_window_events_now_and_then();
  return queued ? queue[0] : 0;
}

int krn_window_key_poll(void) {
  krn_window_events_now_and_then();
  return queued ? take() : 0;
}

int krn_window_key_wait(void) {
  for (;;) {
    krn_window_events();
    if (queued) return take();
    if (closed || !sdl_started) return KRN_KEY_CLOSE;
    sdl.WaitEventTimeout(NULL, 100);
  }
}

void krn_window_sleep(int milliseconds) {
  if (!sdl_started) {
    struct timespec t = {milliseconds / 1000, (long)(milliseconds % 1000) * 1000000L};
    nanosleep(&t, NULL);
    return;
  }
  long long deadline = now_ns() + (long long)milliseconds * 1000000LL;
  for (;;) {
    krn_window_events();
    long long left_ms = (deadline - now_ns()) / 1000000LL;
    if (left_ms <= 0) return;
    sdl.WaitEventTimeout(NULL, left_ms < WAIT_STEP_MS ? (int)left_ms : WAIT_STEP_MS);
  }
}
