/* krnuser.h: the desktop runtime of translated BASIC programs.

   A file written by bas2c includes this header, defines the settings
   declared under "Settings of the program" and onmessage itself, and calls
   the functions below. The library libbas2c_runtime.a implements them on a
   desktop computer: text goes to standard output and standard input, files
   stay inside one folder, keys come from a key script or the terminal, and
   graphics are drawn into an in-memory screen that can be written as a PNG
   file at the end. README.md ("Running programs on the desktop") describes
   the behaviour and the environment variables that set it up.

   The header compiles as gnu89 (the dialect of the translated files), as
   C99 and as C++ (declarations only). */
#ifndef KRNUSER_H
#define KRNUSER_H

#include <stddef.h>
#include <stdlib.h>
#include <string.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
   Fixed-point numbers: the dialect's DOUBLE.

   A fixed value is a 32-bit int holding the number times 65536 (16 bits of
   integer part with the sign, 16 bits of fraction): the range is
   -32768 to 32767.9999847 in steps of 1/65536. Addition, subtraction, MOD
   and comparisons are C operators on the raw values (they wrap around on
   overflow; bas2c-run compiles with -fwrapv). The functions below round to
   the nearest step, halves away from zero, and saturate at FIXED_MIN and
   FIXED_MAX when the exact result is out of range, setting error to
   ERR_RANGE. */
typedef int fixed;

#define FIXED_ONE 65536
#define FIXED_MAX 2147483647
#define FIXED_MIN (-2147483647 - 1)

fixed fixed_from_int(long value);
int fixed_to_int(fixed value); /* truncates toward zero */
fixed fixed_from_string(const char *text);
fixed fixed_multiply(fixed a, fixed b);
fixed fixed_divide(fixed a, fixed b); /* by zero: FIXED_MAX, FIXED_MIN or 0, ERR_DIVIDE */
fixed fixed_reciprocal(fixed x);
fixed fixed_sin(fixed x);
fixed fixed_cos(fixed x);
fixed fixed_tan(fixed x);
fixed fixed_sqrt(fixed x);
/* The text of value with `decimals` digits after the point. It stays valid
   until a print function (_print, _printno, _printxy, _sprint, TRACE) has
   used it as an argument, which releases it. */
char *fixed_print(fixed value, int decimals);

/* Math functions. Arguments and results are raw fixed values except where
   an int is named. A result that is not a number gives 0 and ERR_DOMAIN. */
int _abs(int x);      /* ABS of an int, DABS of a raw fixed value */
int _int(fixed x);    /* the largest integer not above x */
int _rnd(int range);  /* 0 to range - 1; 0 when range < 1 */
fixed _sinh(fixed x);
fixed _cosh(fixed x);
fixed _asin(fixed x);
fixed _acos(fixed x);
fixed _asinh(fixed x);
fixed _acosh(fixed x);
fixed _atan(fixed x);
fixed _atanh(fixed x);
fixed _actan(fixed x);  /* arc cotangent: pi/2 - atan(x), 0 to pi */
fixed _actanh(fixed x); /* area cotangent: atanh(1/x), for |x| > 1 */
fixed _exp(fixed x);
fixed _log(fixed x);
fixed _log10(fixed x);
fixed _log2(fixed x);
fixed _pow2(fixed x);            /* 2 to the power x */
fixed _pow(fixed x, fixed y);    /* x to the power y */
fixed _sqr_pow(fixed x, fixed y); /* the y-th root of x */

/* ------------------------------------------------------------------------
   Settings of the program: the translated file defines these. */
extern int _true, _true_, _false_;
extern int _c_coords;   /* 1: PRINTXY and INPUTXY take text columns and rows */
extern int _n_sprites, _n_3dsprites, _n_rooms;
extern int error;       /* the last error: ERR_NONE or one of the codes below */
extern int _show_, _help_, _multitask_;
extern int krn_decimals; /* digits after the point when a DOUBLE is printed */
extern int _escape_;    /* 1: the Esc key ends the program in loops */
void onmessage(long cyid, int msgno, char *buffer);

/* Error codes left in error. File functions set error on every call (0 on
   success); the others set it only when something goes wrong. */
#define ERR_NONE 0
#define ERR_BAD_NAME 1    /* a file name that would leave the files folder */
#define ERR_NOT_FOUND 2
#define ERR_FILE_NUMBER 3 /* a file number outside 0 to 31 */
#define ERR_NOT_OPEN 4
#define ERR_MODE 5        /* writing to a file opened FOR READ */
#define ERR_IO 6
#define ERR_DIVIDE 7
#define ERR_DOMAIN 8
#define ERR_RANGE 9
#define ERR_INPUT 10      /* an input line that is not a number */
#define ERR_ARGUMENT 11   /* a sprite, page or room number out of range */
#define ERR_UNSUPPORTED 12
/* What functions that report success or failure return on failure. */
#define KRN_ERROR (-1)

/* ------------------------------------------------------------------------
   Program frame. */
void TRACE(const char *format, ...);
void _init_krn(void);
void _destroy_krn(void);
void _escape(int unused);
void _exit_basic(int status);
void _wait(int milliseconds);

struct _module {
  long m_process;
};
extern struct _module *_ptr_main_module;

/* ------------------------------------------------------------------------
   Text console. Each print function writes one line; _sprint writes into
   a string without a line end. */
void _print(const char *format, ...);
void _printno(int file, const char *format, ...);
void _printxy(int x, int y, const char *format, ...);
void _krn_sprint(char *target, size_t capacity, const char *format, ...);

/* Input: the prompt (or "? " without one) is shown, then one line is read
   from standard input. A length below 1 stores nothing. */
void _krn_input_string(char *target, int length, const char *prompt);
void _krn_input_char(char *target, int length, const char *prompt);
void _krn_input_int(int *target, const char *prompt);
void _krn_input_long(long *target, const char *prompt);
void _krn_input_fixed(fixed *target, const char *prompt);
void _krn_inputxy_string(int x, int y, char *target, int length, const char *prompt);
void _krn_inputxy_char(int x, int y, char *target, int length, const char *prompt);
void _krn_inputxy_int(int x, int y, int *target, const char *prompt);
void _krn_inputxy_long(int x, int y, long *target, const char *prompt);
void _krn_inputxy_fixed(int x, int y, fixed *target, const char *prompt);

/* Keys. */
int _key(int key);   /* 0: the key pressed now, or 0; else 1 when it is `key` */
int _getkey(void);   /* waits for a key */
int _char(int key);  /* the character a key types, 0 for none */
int _getchar(void);  /* waits for a key, gives its character */

/* ------------------------------------------------------------------------
   Files, all inside the files folder. File numbers are 0 to 31. */
#define FILE_READ 0
#define FILE_WRITE 1
#define FILE_APPEND 2
#define FILE_ARCHIVE 3

int _open(int mode, const char *name, int file);
int _close(int file); /* -1 closes every file */
int _eof(int file);
int _krn_put(int file, long position, const void *data, long size);
int _krn_get(int file, long position, void *data, long size);
int _findfile(const char *pattern);
int _krn_nextfile(char *name, size_t capacity);
int _krn_filelist(int first, int count, char *name, size_t capacity, long process);
int File_exists(const char *name);
int File_remove(const char *name);
int File_rename(const char *from, const char *to);
int _load(const char *name);

/* ------------------------------------------------------------------------
   Strings. A capacity of 0 means "not known". */
void _krn_mid(char *dest, size_t dest_capacity, const char *src, size_t src_capacity, int start,
              int count);
void _krn_right(char *dest, size_t dest_capacity, const char *src, size_t src_capacity, int count);
int _tokenize(const char *text, const char *separators, ...); /* targets, then NULL */
int _krn_stringwidth(const char *text, size_t capacity);
int _krn_stringheight(const char *text, size_t capacity);

/* ------------------------------------------------------------------------
   Graphics on the screen. Colours: WHITE 0, LTGREY 1, DKGREY 2, BLACK 3. */
#define WHITE 0
#define LTGREY 1
#define DKGREY 2
#define BLACK 3

void _cls(void);
void _ink(int color);
void _paper(int color);
void _font(int font); /* 0 (at the start) 8 pixels, 1 10 pixels, 2 13 pixels */
void _page(int page); /* pages 0 to 3; page 0 is the one shown */
void _pagecopy(int from, int to, int x, int y, int w, int h);
void _point(int x, int y);
void _line(int x1, int y1, int x2, int y2);
void _rect(int x1, int y1, int x2, int y2); /* two opposite corners */
void _rectfill(int x1, int y1, int x2, int y2);
void _circle(int x, int y, int r);
void _circfill(int x, int y, int r);
int _wrap(const char *text, int x, int y, int w, int h, int align, int wrap);

#define ALIGN_LEFT 0
#define ALIGN_CENTER 1
#define ALIGN_RIGHT 2
#define WRAP_CHAR 0
#define WRAP_WORD 1

/* Sprites. */
#define FLIP_X 1
#define FLIP_Y 2
#define SPRITE_SIZE 8

void _sprite(int sprite, const char *image);
void _sprite_get(int sprite, int *x, int *y, int *w, int *h, int *frame, int *flags);
void _move(int sprite, int x, int y, int frame, int flags);
void _redraw(int sprite); /* -1 all, -2 show */
int _collision(int a, int b);

/* The 3D room engine. */
#define CAMERA 0

void _3d_room(int room);
void _3d_sprite(int sprite, int image);
void _3d_redraw(void);
void _3d_wall(int room, int x, int y, int z, int texture);
void _3d_move(int sprite, int x, int y, int z);
void _3d_rmove(int sprite, int dx, int dy, int dz);
void _3d_get(int sprite, int *x, int *y, int *z);
int _3d_collision(int a, int b, int distance);

/* Sound, feedback and scores. */
void _beep(int tone);
void _music(int operation, int foreground, const char *tune);
void _vibrate(int time);
void _keyclick(int on);
void _update_high_scores(long score);
void _show_high_scores(void);

/* Menus, dialogs and messages. */
int _menu(int x, int y, int *choice, ...); /* items, then NULL */
int _user_menu(int x, int y);
int _krn_dialog(int kind, const char *text, char *answer, size_t capacity, int length);
int _msg_send(long cyid, int msgno, const void *data, int length);
int _tocyid(const char *user);
int _touser(const char *name);

/* Key codes: a key that types a character has that character's code. */
#define KEY_BACKSPACE 8
#define KEY_TAB 9
#define KEY_ENTER 13
#define KEY_ESC 27
#define KEY_SPACE 32
#define KEY_DEL 127
#define KEY_LEFT 256
#define KEY_UP 257
#define KEY_RIGHT 258
#define KEY_DOWN 259
#define KEY_SELECT 260
#define KEY_HELP 261
#define KEY_MENU 262

#ifdef __cplusplus
}
#endif

/* ------------------------------------------------------------------------
   The call shapes the translator writes, mapped onto the functions above.
   Only for C files that are not the runtime itself. */
#if !defined(__cplusplus) && !defined(KRN_RUNTIME_BUILD)

/* The size of a character array, or 0 when x is a pointer or anything
   else whose size is not known here. */
#define _KRN_CAP(x) \
  ((size_t)(__builtin_types_compatible_p(__typeof__(x), char[sizeof(x)]) ? sizeof(x) : 0))
/* A prompt or data address as a pointer: a single character written as a
   prompt arrives as a small number, which the runtime shows as that
   character; -1 as the data of PUT and GET means "no data". */
#define _KRN_PTR(p) ((const char *)(size_t)(p))

#define _KRN_NARGS(...) _KRN_NARGS_(__VA_ARGS__, 2, 1, 0)
#define _KRN_NARGS_(a, b, n, ...) n
#define _KRN_JOIN(a, b) _KRN_JOIN_(a, b)
#define _KRN_JOIN_(a, b) a##b

#define _sprint(target, ...) _krn_sprint(target, _KRN_CAP(target), __VA_ARGS__)

#define _input_string(target, length, prompt) _krn_input_string(target, length, _KRN_PTR(prompt))
#define _input_int(target, prompt) _krn_input_int(target, _KRN_PTR(prompt))
#define _input_long(target, prompt) _krn_input_long(target, _KRN_PTR(prompt))
#define _input_fixed(target, prompt) _krn_input_fixed(target, _KRN_PTR(prompt))
/* _input_char(&c, prompt) or _input_char(&s[i], length, prompt) */
#define _input_char(target, ...) _KRN_JOIN(_krn_input_char_, _KRN_NARGS(__VA_ARGS__))(target, __VA_ARGS__)
#define _krn_input_char_1(target, prompt) _krn_input_char(target, -1, _KRN_PTR(prompt))
#define _krn_input_char_2(target, length, prompt) _krn_input_char(target, length, _KRN_PTR(prompt))

#define _inputxy_string(x, y, target, length, prompt) \
  _krn_inputxy_string(x, y, target, length, _KRN_PTR(prompt))
#define _inputxy_int(x, y, target, prompt) _krn_inputxy_int(x, y, target, _KRN_PTR(prompt))
#define _inputxy_long(x, y, target, prompt) _krn_inputxy_long(x, y, target, _KRN_PTR(prompt))
#define _inputxy_fixed(x, y, target, prompt) _krn_inputxy_fixed(x, y, target, _KRN_PTR(prompt))
#define _inputxy_char(x, y, target, ...) \
  _KRN_JOIN(_krn_inputxy_char_, _KRN_NARGS(__VA_ARGS__))(x, y, target, __VA_ARGS__)
#define _krn_inputxy_char_1(x, y, target, prompt) _krn_inputxy_char(x, y, target, -1, _KRN_PTR(prompt))
#define _krn_inputxy_char_2(x, y, target, length, prompt) \
  _krn_inputxy_char(x, y, target, length, _KRN_PTR(prompt))

#define _put(file, position, data, size) _krn_put(file, position, _KRN_PTR(data), size)
#define _get(file, position, data, size) _krn_get(file, position, (void *)_KRN_PTR(data), size)
#define _nextfile(name) _krn_nextfile(name, _KRN_CAP(name))
#define _filelist(first, count, name, process) _krn_filelist(first, count, name, _KRN_CAP(name), process)

#define _mid(dest, src, start, count) _krn_mid(dest, _KRN_CAP(dest), src, _KRN_CAP(src), start, count)
#define _right(dest, src, count) _krn_right(dest, _KRN_CAP(dest), src, _KRN_CAP(src), count)
#define _stringwidth(text) _krn_stringwidth(text, _KRN_CAP(text))
#define _stringheight(text) _krn_stringheight(text, _KRN_CAP(text))

#define _dialog(kind, text, answer, length) _krn_dialog(kind, text, answer, _KRN_CAP(answer), length)

/* An INT is a C int, and PUT and GET size it as sizeof(short): short is
   made an int so that INT variables and arrays go to and from files whole.
   Include no other header after this one. */
#define short int

#endif

#endif
