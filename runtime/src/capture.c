/* Captures of the screen: PNG files (the screen file, a file per frame,
   screenshots), the animated GIF of a run (giflib), and the screen a
   crash leaves.

   The crash's screen: writing a PNG needs libpng and memory, which a
   signal handler may not use (the crash may have happened inside malloc).
   So the last frame is kept already encoded, in one of two buffers: the
   one being filled is never the one a handler may be writing, and the
   handler only opens the file, writes the bytes and closes it, which are
   async-signal-safe. The screen written is the last frame's (the last
   WAIT, REDRAW, key read or INPUT), not what was drawn after it. */
#include <errno.h>
#include <fcntl.h>
#include <gif_lib.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "capture.h"
#include "png_file.h"
#include "screen.h"
#include "util.h"

#define MAX_SCREENSHOTS 100000
#define LAST_FRAME_MS 1000 /* the animation shows its last frame this long */

/* Grey levels of the colours WHITE, LTGREY, DKGREY, BLACK, from 0 to 255. */
static const int greys[4] = {255, 170, 85, 0};

/* ------------------------------------------------------------------------
   The frames folder and the animation. */

static const char *frames_folder; /* the folder of a PNG per frame, or NULL */
static const char *video;         /* the animated GIF, or NULL */
static GifFileType *gif;
static unsigned char *pending;  /* the frame not yet written to the animation */
static long long pending_ms;    /* its virtual time */
static int gif_failed;

static int make_folder(const char *path, char *problem, size_t problem_size) {
  struct stat st;
  if (mkdir(path, 0777) == 0 || (errno == EEXIST && stat(path, &st) == 0 && S_ISDIR(st.st_mode))) return 1;
  snprintf(problem, problem_size, "cannot use the frames folder %s: %s", path,
           strerror(errno == EEXIST ? ENOTDIR : errno));
  return 0;
}

/* A looping animation with the four greys as its colours, of the size the
   screen will have (it starts after this). */
static int gif_start(const char *path, char *problem, size_t problem_size) {
  int error_code = E_GIF_ERR_OPEN_FAILED;
  int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  gif = fd >= 0 ? EGifOpenFileHandle(fd, &error_code) : NULL;
  if (fd >= 0 && !gif) close(fd);
  ColorMapObject *map = GifMakeMapObject(4, NULL);
  if (gif && map) {
    for (int i = 0; i < 4; i++) map->Colors[i].Red = map->Colors[i].Green = map->Colors[i].Blue = (GifByteType)greys[i];
    static const GifByteType loop[3] = {1, 0, 0}; /* sub-block 1: repeat forever */
    EGifSetGifVersion(gif, true);
    if (EGifPutScreenDesc(gif, krn_opt.width, krn_opt.height, 2, 0, map) == GIF_OK &&
        EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
        EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK && EGifPutExtensionBlock(gif, 3, loop) == GIF_OK &&
        EGifPutExtensionTrailer(gif) == GIF_OK) {
      GifFreeMapObject(map);
      return 1;
    }
    error_code = gif->Error;
  }
  GifFreeMapObject(map);
  if (gif) EGifCloseFile(gif, NULL);
  gif = NULL;
  snprintf(problem, problem_size, "cannot write the animation %s: %s", path,
           error_code == E_GIF_ERR_OPEN_FAILED ? strerror(errno) : GifErrorString(error_code));
  return 0;
}

/* One frame shown for ms milliseconds, in hundredths of a second (at
   least one). */
static void gif_frame(const unsigned char *pixels, long long ms) {
  if (!gif || gif_failed) return;
  int width = krn_screen_width(), height = krn_screen_height();
  long long delay = (ms + 5) / 10;
  GraphicsControlBlock control = {DISPOSE_DO_NOT, false, delay < 1 ? 1 : delay > 65535 ? 65535 : (int)delay,
                                   NO_TRANSPARENT_COLOR};
  GifByteType extension[4];
  size_t n = EGifGCBToExtension(&control, extension);
  int ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, (int)n, extension) == GIF_OK &&
           EGifPutImageDesc(gif, 0, 0, width, height, false, NULL) == GIF_OK;
  for (int y = 0; ok && y < height; y++)
    ok = EGifPutLine(gif, (GifPixelType *)pixels + (size_t)y * (size_t)width, width) == GIF_OK;
  if (!ok) {
    gif_failed = 1;
    fprintf(stderr, "bas2c runtime: cannot write the animation %s: %s\n", video, GifErrorString(gif->Error));
  }
}

int krn_capture_start(const char *frames, const char *animation, char *problem, size_t problem_size) {
  gif_failed = 0;
  pending = NULL;
  frames_folder = frames;
  video = animation;
  if (frames_folder && !make_folder(frames_folder, problem, problem_size)) return 0;
  if (video && !gif_start(video, problem, problem_size)) return 0;
  return 1;
}

static void write_frame_file(long n, const unsigned char *pixels) {
  struct krn_buf path = {0};
  krn_buf_printf(&path, "%s/frame-%06ld.png", frames_folder, n);
  krn_png_write_file(path.text, pixels, krn_screen_width(), krn_screen_height());
  krn_buf_free(&path);
}

void krn_capture_frame(long n, long long ms, const unsigned char *pixels) {
  if (frames_folder) write_frame_file(n, pixels);
  if (!gif) return;
  size_t size = (size_t)krn_screen_width() * (size_t)krn_screen_height();
  if (pending) gif_frame(pending, ms - pending_ms);
  if (!pending) pending = krn_alloc(size);
  memcpy(pending, pixels, size);
  pending_ms = ms;
}

void krn_capture_stop(long long end_ms) {
  if (gif) {
    if (pending) gif_frame(pending, end_ms > pending_ms ? end_ms - pending_ms : LAST_FRAME_MS);
    int error_code = 0;
    if (EGifCloseFile(gif, &error_code) != GIF_OK && !gif_failed)
      fprintf(stderr, "bas2c runtime: cannot write the animation %s: %s\n", video,
              GifErrorString(error_code));
  }
  gif = NULL;
  free(pending);
  pending = NULL;
}

/* ------------------------------------------------------------------------
   Screenshots. */

void krn_capture_screenshot(const unsigned char *pixels) {
  char name[64];
  for (int n = 1; n <= MAX_SCREENSHOTS; n++) {
    snprintf(name, sizeof name, "bas2c-screenshot-%d.png", n);
    int fd = open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd >= 0) close(fd);
    if (fd >= 0 && krn_png_write_file(name, pixels, krn_screen_width(), krn_screen_height())) {
      fflush(stdout);
      fprintf(stderr, "bas2c runtime: the screen is saved in %s\n", name);
    } else if (fd < 0) {
      fprintf(stderr, "bas2c runtime: cannot save the screen in %s: %s\n", name, strerror(errno));
    }
    return;
  }
}

/* ------------------------------------------------------------------------
   The screen of a crash. */

static struct krn_buf crash_png[2];
static volatile sig_atomic_t crash_ready = -1; /* the buffer a handler writes, -1: none */

void krn_crash_screen_keep(const unsigned char *pixels) {
  int next = crash_ready == 0 ? 1 : 0;
  crash_png[next].len = 0;
  if (krn_png_encode(NULL, &crash_png[next], pixels, krn_screen_width(), krn_screen_height())) crash_ready = next;
}

void krn_crash_screen_write(void) {
  int ready = crash_ready;
  if (ready < 0 || !krn_opt.screen) return;
  int fd = open(krn_opt.screen, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return;
  const char *p = crash_png[ready].text;
  size_t left = crash_png[ready].len;
  while (left > 0) {
    ssize_t w = write(fd, p, left);
    if (w <= 0) break;
    p += w;
    left -= (size_t)w;
  }
  close(fd);
}

void krn_crash_screen_forget(void) {
  crash_ready = -1;
  krn_buf_free(&crash_png[0]);
  krn_buf_free(&crash_png[1]);
}
