/* krnuser.h: the desktop runtime of translated BASIC programs.

   A file written by bas2c includes this header, defines the settings
   declared under "Settings of the program" and onmessage itself, and calls
   the functions below. The library libbas2c_runtime.so implements them on a
   desktop computer: text goes to standard output and standard input, files
   stay inside one folder, keys come from a key script or the terminal, and
   graphics are drawn into an in-memory screen that can be written as a PNG
   file at the end. README.md ("Running programs on the desktop") describes
   the behaviour and the environment variables that set it up.

   The header compiles as gnu89 (the dialect of the translated files), as
   C99 and as C++ (declarations only). It includes no header of the C
   library: a translated program may name its variables as the library
   names its functions (index, time, free, ...). What the program's C text
   takes from the library it declares itself, below. */
#ifndef KRNUSER_H
#define KRNUSER_H

#ifdef __cplusplus
extern "C" {
#endif

/* The C library's size_t, under a name of the runtime's own. */
typedef __SIZE_TYPE__ _krn_size_t;

/* A function marked _KRN_LEAF calls no code of the program (no
   onmessage): an optimising compiler may keep the program's variables in
   registers across a call of it. */
#if defined(__GNUC__) && defined(__has_attribute)
#if __has_attribute(__leaf__)
#define _KRN_LEAF __attribute__((__leaf__))
#endif
#endif
#ifndef _KRN_LEAF
#define _KRN_LEAF
#endif
#ifdef __GNUC__
#define _KRN_UNLIKELY(condition) __builtin_expect(!!(condition), 0)
#define _KRN_UNUSED __attribute__((__unused__))
#else
#define _KRN_UNLIKELY(condition) (condition)
#define _KRN_UNUSED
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

fixed fixed_from_int(long value) _KRN_LEAF;
int fixed_to_int(fixed value) _KRN_LEAF; /* truncates toward zero */
fixed fixed_from_string(const char *text) _KRN_LEAF;
/* fixed_from_string of a literal: *known becomes 1 when the value may be
   used again for the same text without a call (it set no error). */
fixed _krn_fixed_literal(const char *text, int *known) _KRN_LEAF;
fixed fixed_multiply(fixed a, fixed b) _KRN_LEAF;
fixed fixed_divide(fixed a, fixed b) _KRN_LEAF; /* by zero: FIXED_MAX, FIXED_MIN or 0, ERR_DIVIDE */
fixed fixed_reciprocal(fixed x) _KRN_LEAF;
fixed fixed_sin(fixed x) _KRN_LEAF;
fixed fixed_cos(fixed x) _KRN_LEAF;
fixed fixed_tan(fixed x) _KRN_LEAF;
fixed fixed_sqrt(fixed x) _KRN_LEAF;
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
   Settings of the program: the translated file defines these, and they
   are the only names of the program the runtime library sees (see the
   end of this header). */
#if defined(__GNUC__) && !defined(__clang__)
/* and kept visible when gcc compiles the program as a whole
   (-fwhole-program, which bas2c-run gives it) */
#define _KRN_SHARED __attribute__((__visibility__("default"), __externally_visible__))
#else
#define _KRN_SHARED __attribute__((__visibility__("default")))
#endif
extern int _KRN_SHARED _true, _true_, _false_;
extern int _KRN_SHARED _c_coords;   /* 1: PRINTXY and INPUTXY take text columns and rows */
extern int _KRN_SHARED _n_sprites, _n_3dsprites, _n_rooms;
/* The program's ERROR variable, the last error: ERR_NONE or one of the
   codes below. `error` is also a function of the C library, which the
   shared runtime would reach instead, so its name in the object files is
   _krn_error. C++ code (the runtime's tests) gets a reference: a macro
   would rename members of its standard headers. */
extern int _KRN_SHARED _krn_error;
#ifdef __cplusplus
static int& error = _krn_error;
#else
#define error _krn_error
#endif
extern int _KRN_SHARED _show_, _help_, _multitask_;
extern int _KRN_SHARED krn_decimals; /* digits after the point when a DOUBLE is printed */
extern int _KRN_SHARED _escape_;    /* 1: the Esc key ends the program in loops */
_KRN_SHARED void onmessage(long cyid, int msgno, char *buffer);
/* Where the last drawing call stands in the program's C text (its
   __FILE__ and __LINE__, which #line directives make the BASIC file's):
   a replay that differs from its recording names it. The call macros at
   the end of this header set them. */
extern int _KRN_SHARED _krn_draw_line;
extern _KRN_SHARED const char *_krn_draw_file;

/* Error codes left in error. File functions set error on every call (0 on
   success); the others set it only when something goes wrong. */
#define ERR_NONE 0
#define ERR_BAD_NAME 1    /* a name that leads out of the files folder or through a link */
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
/* The loop check in steps, which the header's own check (below) takes
   one by one, calling the program's onmessage itself in between, so that
   no step calls code of the program: _krn_loop_begin returns what
   _krn_loop_end takes, _krn_message_next gives the messages waiting one
   by one (0: no more), *state being 0 at its first call. */
int _krn_loop_begin(void) _KRN_LEAF;
int _krn_message_next(int *state, long *cyid, int *msgno, char **data) _KRN_LEAF;
int _krn_loop_end(int asked) _KRN_LEAF;
/* 1: the next pass of a loop must look at the keys and messages (the
   runtime sets it); else the loops look when the passes _krn_loop_end
   gave them have run out (below). */
extern int _krn_look_now;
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
void _krn_sprint(char *target, _krn_size_t capacity, const char *format, ...);

/* Input: the prompt (or "? " without one) is shown, then one line is read
   from standard input. A string gets at most length - 1 characters and the
   NUL, and no more than its capacity keeps; a character the line's first
   (NUL for an empty line). A length below 1 stores nothing, except the -1
   that stands for "no length" when a single character is read. At the end
   of standard input the run ends (status 3). */
void _krn_input_string(char *target, int length, _krn_size_t capacity, const char *prompt);
void _krn_input_char(char *target, int length, const char *prompt);
void _krn_input_int(int *target, const char *prompt);
void _krn_input_long(long *target, const char *prompt);
void _krn_input_fixed(fixed *target, const char *prompt);
void _krn_inputxy_string(int x, int y, char *target, int length, _krn_size_t capacity, const char *prompt);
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
/* string_size: the size of the string that data is (its end is kept
   within it), 0 when data is no string, _KRN_CHAR_POINTER when data is a
   char pointer (a string when it is a dynamic CHAR array). */
int _krn_get(int file, long position, void *data, long size, _krn_size_t string_size);
#define _KRN_CHAR_POINTER ((_krn_size_t)-1)
int _findfile(const char *pattern);
int _krn_nextfile(char *name, _krn_size_t capacity);
int _krn_filelist(int first, int count, char *name, _krn_size_t capacity, long process);
int File_exists(const char *name);
int File_remove(const char *name);
int File_rename(const char *from, const char *to);
int _load(const char *name);

/* ------------------------------------------------------------------------
   Strings. A capacity is the size of a string's array as the program's C
   text knows it; 0 means "not known here", and the runtime then bounds a
   string inside a dynamic array by the end of that array. A string written
   gets at most its size less one character and the NUL. */
void _krn_mid(char *dest, _krn_size_t dest_capacity, const char *src, _krn_size_t src_capacity, int start,
              int count);
void _krn_right(char *dest, _krn_size_t dest_capacity, const char *src, _krn_size_t src_capacity, int count);
int _tokenize(const char *text, const char *separators, ...); /* targets, then NULL */
/* The same with each target followed by its size (a _krn_size_t, 0: not known). */
int _krn_tokenize(const char *text, const char *separators, ...);
int _krn_stringwidth(const char *text, _krn_size_t capacity);
int _krn_stringheight(const char *text, _krn_size_t capacity);
/* String assignment and LEN. */
char *_krn_strcpy(char *dest, _krn_size_t dest_capacity, const char *src, _krn_size_t src_capacity);
int _krn_len(const char *text, _krn_size_t capacity);
/* The zeroed memory of a dynamic array, remembered with its size so that
   strings inside it are bounded. */
void *_krn_calloc(_krn_size_t count, _krn_size_t size) __attribute__((__malloc__, __alloc_size__(1, 2)));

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
int _krn_dialog(int kind, const char *text, char *answer, _krn_size_t capacity, int length);
/* Sends length bytes of data, but no more than data holds: its capacity,
   or its text when that is not known. */
int _msg_send(long cyid, int msgno, const void *data, int length);
int _krn_msg_send(long cyid, int msgno, const void *data, _krn_size_t capacity, int length);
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

#ifndef NULL
#define NULL ((void *)0)
#endif
int strcmp(const char *a, const char *b);

/* The size of a character array; for a pointer the bytes the compiler
   knows to lie behind it, or 0 when it knows none (the runtime then looks
   the pointer up among the dynamic arrays). x is not evaluated. */
#define _KRN_CAP(x)                                                                          \
  ((_krn_size_t)(__builtin_types_compatible_p(__typeof__(x), char[sizeof(x)]) ? sizeof(x) \
                                                                               : _KRN_KNOWN_SIZE(x)))
#ifdef __TINYC__
#define _KRN_KNOWN_SIZE(x) 0 /* this compiler knows no object sizes */
#else
#define _KRN_KNOWN_SIZE(x) (__builtin_object_size(x, 1) == (_krn_size_t)-1 ? 0 : __builtin_object_size(x, 1))
#endif
/* A prompt or data address as a pointer: a single character written as a
   prompt arrives as a small number, which the runtime shows as that
   character; -1 as the data of PUT and GET means "no data". */
#define _KRN_PTR(p) ((const char *)(_krn_size_t)(p))
/* GET's data as the string it is: the size of the CHAR array it is the
   address of, _KRN_CHAR_POINTER for a char pointer, else 0. A number
   (the -1 of "no data") counts as a char pointer. */
#define _KRN_ADDRESS(d) _Generic((d), int: (char *)0, long: (char *)0, default: (d))
#define _KRN_STRING_SIZE(d)                                                                      \
  (__builtin_types_compatible_p(__typeof__(_KRN_ADDRESS(d)), char(*)[sizeof(*_KRN_ADDRESS(d))]) \
       ? sizeof(*_KRN_ADDRESS(d))                                                                \
       : __builtin_types_compatible_p(__typeof__(_KRN_ADDRESS(d)), char *) ? _KRN_CHAR_POINTER : 0)

#define _KRN_NARGS(...) _KRN_NARGS_(__VA_ARGS__, 2, 1, 0)
#define _KRN_NARGS_(a, b, n, ...) n
#define _KRN_JOIN(a, b) _KRN_JOIN_(a, b)
#define _KRN_JOIN_(a, b) a##b

#define _sprint(target, ...) _krn_sprint(target, _KRN_CAP(target), __VA_ARGS__)

#define _input_string(target, length, prompt) \
  _krn_input_string(target, length, _KRN_CAP(target), _KRN_PTR(prompt))
#define _input_int(target, prompt) _krn_input_int(target, _KRN_PTR(prompt))
#define _input_long(target, prompt) _krn_input_long(target, _KRN_PTR(prompt))
#define _input_fixed(target, prompt) _krn_input_fixed(target, _KRN_PTR(prompt))
/* _input_char(&c, prompt) or _input_char(&s[i], length, prompt) */
#define _input_char(target, ...) _KRN_JOIN(_krn_input_char_, _KRN_NARGS(__VA_ARGS__))(target, __VA_ARGS__)
#define _krn_input_char_1(target, prompt) _krn_input_char(target, -1, _KRN_PTR(prompt))
#define _krn_input_char_2(target, length, prompt) _krn_input_char(target, length, _KRN_PTR(prompt))

#define _inputxy_string(x, y, target, length, prompt) \
  _krn_inputxy_string(x, y, target, length, _KRN_CAP(target), _KRN_PTR(prompt))
#define _inputxy_int(x, y, target, prompt) _krn_inputxy_int(x, y, target, _KRN_PTR(prompt))
#define _inputxy_long(x, y, target, prompt) _krn_inputxy_long(x, y, target, _KRN_PTR(prompt))
#define _inputxy_fixed(x, y, target, prompt) _krn_inputxy_fixed(x, y, target, _KRN_PTR(prompt))
#define _inputxy_char(x, y, target, ...) \
  _KRN_JOIN(_krn_inputxy_char_, _KRN_NARGS(__VA_ARGS__))(x, y, target, __VA_ARGS__)
#define _krn_inputxy_char_1(x, y, target, prompt) _krn_inputxy_char(x, y, target, -1, _KRN_PTR(prompt))
#define _krn_inputxy_char_2(x, y, target, length, prompt) \
  _krn_inputxy_char(x, y, target, length, _KRN_PTR(prompt))

#define _put(file, position, data, size) _krn_put(file, position, _KRN_PTR(data), size)
#define _get(file, position, data, size) \
  _krn_get(file, position, (void *)_KRN_PTR(data), size, _KRN_STRING_SIZE(data))
#define _nextfile(name) _krn_nextfile(name, _KRN_CAP(name))
#define _filelist(first, count, name, process) _krn_filelist(first, count, name, _KRN_CAP(name), process)

#define _mid(dest, src, start, count) _krn_mid(dest, _KRN_CAP(dest), src, _KRN_CAP(src), start, count)
#define _right(dest, src, count) _krn_right(dest, _KRN_CAP(dest), src, _KRN_CAP(src), count)
#define _stringwidth(text) _krn_stringwidth(text, _KRN_CAP(text))
#define _stringheight(text) _krn_stringheight(text, _KRN_CAP(text))

#define _dialog(kind, text, answer, length) _krn_dialog(kind, text, answer, _KRN_CAP(answer), length)
#define _msg_send(cyid, msgno, data, length) _krn_msg_send(cyid, msgno, data, _KRN_CAP(data), length)

/* TOKENIZE's targets (at most 63, then the NULL), each followed by its size. */
#define _KRN_COUNT(...) _KRN_COUNT_(__VA_ARGS__, 64, 63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 44, 43, 42, 41, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1)
#define _KRN_COUNT_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, _20, _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, _33, _34, _35, _36, _37, _38, _39, _40, _41, _42, _43, _44, _45, _46, _47, _48, _49, _50, _51, _52, _53, _54, _55, _56, _57, _58, _59, _60, _61, _62, _63, _64, n, ...) n
#define _KRN_SIZED(...) _KRN_JOIN(_KRN_SIZED_, _KRN_COUNT(__VA_ARGS__))(__VA_ARGS__)
#define _KRN_SIZED_1(x) x, _KRN_CAP(x)
#define _KRN_SIZED_2(x, ...) x, _KRN_CAP(x), _KRN_SIZED_1(__VA_ARGS__)
#define _KRN_SIZED_3(x, ...) x, _KRN_CAP(x), _KRN_SIZED_2(__VA_ARGS__)
#define _KRN_SIZED_4(x, ...) x, _KRN_CAP(x), _KRN_SIZED_3(__VA_ARGS__)
#define _KRN_SIZED_5(x, ...) x, _KRN_CAP(x), _KRN_SIZED_4(__VA_ARGS__)
#define _KRN_SIZED_6(x, ...) x, _KRN_CAP(x), _KRN_SIZED_5(__VA_ARGS__)
#define _KRN_SIZED_7(x, ...) x, _KRN_CAP(x), _KRN_SIZED_6(__VA_ARGS__)
#define _KRN_SIZED_8(x, ...) x, _KRN_CAP(x), _KRN_SIZED_7(__VA_ARGS__)
#define _KRN_SIZED_9(x, ...) x, _KRN_CAP(x), _KRN_SIZED_8(__VA_ARGS__)
#define _KRN_SIZED_10(x, ...) x, _KRN_CAP(x), _KRN_SIZED_9(__VA_ARGS__)
#define _KRN_SIZED_11(x, ...) x, _KRN_CAP(x), _KRN_SIZED_10(__VA_ARGS__)
#define _KRN_SIZED_12(x, ...) x, _KRN_CAP(x), _KRN_SIZED_11(__VA_ARGS__)
#define _KRN_SIZED_13(x, ...) x, _KRN_CAP(x), _KRN_SIZED_12(__VA_ARGS__)
#define _KRN_SIZED_14(x, ...) x, _KRN_CAP(x), _KRN_SIZED_13(__VA_ARGS__)
#define _KRN_SIZED_15(x, ...) x, _KRN_CAP(x), _KRN_SIZED_14(__VA_ARGS__)
#define _KRN_SIZED_16(x, ...) x, _KRN_CAP(x), _KRN_SIZED_15(__VA_ARGS__)
#define _KRN_SIZED_17(x, ...) x, _KRN_CAP(x), _KRN_SIZED_16(__VA_ARGS__)
#define _KRN_SIZED_18(x, ...) x, _KRN_CAP(x), _KRN_SIZED_17(__VA_ARGS__)
#define _KRN_SIZED_19(x, ...) x, _KRN_CAP(x), _KRN_SIZED_18(__VA_ARGS__)
#define _KRN_SIZED_20(x, ...) x, _KRN_CAP(x), _KRN_SIZED_19(__VA_ARGS__)
#define _KRN_SIZED_21(x, ...) x, _KRN_CAP(x), _KRN_SIZED_20(__VA_ARGS__)
#define _KRN_SIZED_22(x, ...) x, _KRN_CAP(x), _KRN_SIZED_21(__VA_ARGS__)
#define _KRN_SIZED_23(x, ...) x, _KRN_CAP(x), _KRN_SIZED_22(__VA_ARGS__)
#define _KRN_SIZED_24(x, ...) x, _KRN_CAP(x), _KRN_SIZED_23(__VA_ARGS__)
#define _KRN_SIZED_25(x, ...) x, _KRN_CAP(x), _KRN_SIZED_24(__VA_ARGS__)
#define _KRN_SIZED_26(x, ...) x, _KRN_CAP(x), _KRN_SIZED_25(__VA_ARGS__)
#define _KRN_SIZED_27(x, ...) x, _KRN_CAP(x), _KRN_SIZED_26(__VA_ARGS__)
#define _KRN_SIZED_28(x, ...) x, _KRN_CAP(x), _KRN_SIZED_27(__VA_ARGS__)
#define _KRN_SIZED_29(x, ...) x, _KRN_CAP(x), _KRN_SIZED_28(__VA_ARGS__)
#define _KRN_SIZED_30(x, ...) x, _KRN_CAP(x), _KRN_SIZED_29(__VA_ARGS__)
#define _KRN_SIZED_31(x, ...) x, _KRN_CAP(x), _KRN_SIZED_30(__VA_ARGS__)
#define _KRN_SIZED_32(x, ...) x, _KRN_CAP(x), _KRN_SIZED_31(__VA_ARGS__)
#define _KRN_SIZED_33(x, ...) x, _KRN_CAP(x), _KRN_SIZED_32(__VA_ARGS__)
#define _KRN_SIZED_34(x, ...) x, _KRN_CAP(x), _KRN_SIZED_33(__VA_ARGS__)
#define _KRN_SIZED_35(x, ...) x, _KRN_CAP(x), _KRN_SIZED_34(__VA_ARGS__)
#define _KRN_SIZED_36(x, ...) x, _KRN_CAP(x), _KRN_SIZED_35(__VA_ARGS__)
#define _KRN_SIZED_37(x, ...) x, _KRN_CAP(x), _KRN_SIZED_36(__VA_ARGS__)
#define _KRN_SIZED_38(x, ...) x, _KRN_CAP(x), _KRN_SIZED_37(__VA_ARGS__)
#define _KRN_SIZED_39(x, ...) x, _KRN_CAP(x), _KRN_SIZED_38(__VA_ARGS__)
#define _KRN_SIZED_40(x, ...) x, _KRN_CAP(x), _KRN_SIZED_39(__VA_ARGS__)
#define _KRN_SIZED_41(x, ...) x, _KRN_CAP(x), _KRN_SIZED_40(__VA_ARGS__)
#define _KRN_SIZED_42(x, ...) x, _KRN_CAP(x), _KRN_SIZED_41(__VA_ARGS__)
#define _KRN_SIZED_43(x, ...) x, _KRN_CAP(x), _KRN_SIZED_42(__VA_ARGS__)
#define _KRN_SIZED_44(x, ...) x, _KRN_CAP(x), _KRN_SIZED_43(__VA_ARGS__)
#define _KRN_SIZED_45(x, ...) x, _KRN_CAP(x), _KRN_SIZED_44(__VA_ARGS__)
#define _KRN_SIZED_46(x, ...) x, _KRN_CAP(x), _KRN_SIZED_45(__VA_ARGS__)
#define _KRN_SIZED_47(x, ...) x, _KRN_CAP(x), _KRN_SIZED_46(__VA_ARGS__)
#define _KRN_SIZED_48(x, ...) x, _KRN_CAP(x), _KRN_SIZED_47(__VA_ARGS__)
#define _KRN_SIZED_49(x, ...) x, _KRN_CAP(x), _KRN_SIZED_48(__VA_ARGS__)
#define _KRN_SIZED_50(x, ...) x, _KRN_CAP(x), _KRN_SIZED_49(__VA_ARGS__)
#define _KRN_SIZED_51(x, ...) x, _KRN_CAP(x), _KRN_SIZED_50(__VA_ARGS__)
#define _KRN_SIZED_52(x, ...) x, _KRN_CAP(x), _KRN_SIZED_51(__VA_ARGS__)
#define _KRN_SIZED_53(x, ...) x, _KRN_CAP(x), _KRN_SIZED_52(__VA_ARGS__)
#define _KRN_SIZED_54(x, ...) x, _KRN_CAP(x), _KRN_SIZED_53(__VA_ARGS__)
#define _KRN_SIZED_55(x, ...) x, _KRN_CAP(x), _KRN_SIZED_54(__VA_ARGS__)
#define _KRN_SIZED_56(x, ...) x, _KRN_CAP(x), _KRN_SIZED_55(__VA_ARGS__)
#define _KRN_SIZED_57(x, ...) x, _KRN_CAP(x), _KRN_SIZED_56(__VA_ARGS__)
#define _KRN_SIZED_58(x, ...) x, _KRN_CAP(x), _KRN_SIZED_57(__VA_ARGS__)
#define _KRN_SIZED_59(x, ...) x, _KRN_CAP(x), _KRN_SIZED_58(__VA_ARGS__)
#define _KRN_SIZED_60(x, ...) x, _KRN_CAP(x), _KRN_SIZED_59(__VA_ARGS__)
#define _KRN_SIZED_61(x, ...) x, _KRN_CAP(x), _KRN_SIZED_60(__VA_ARGS__)
#define _KRN_SIZED_62(x, ...) x, _KRN_CAP(x), _KRN_SIZED_61(__VA_ARGS__)
#define _KRN_SIZED_63(x, ...) x, _KRN_CAP(x), _KRN_SIZED_62(__VA_ARGS__)
#define _KRN_SIZED_64(x, ...) x, _KRN_CAP(x), _KRN_SIZED_63(__VA_ARGS__)
#define _tokenize(text, separators, ...) _krn_tokenize(text, separators, _KRN_SIZED(__VA_ARGS__))

/* The drawing calls note where they stand (see _krn_draw_line). */
#define _KRN_DRAWING(call) (_krn_draw_line = __LINE__, _krn_draw_file = __FILE__, call)
#define _cls() _KRN_DRAWING(_cls())
#define _pagecopy(...) _KRN_DRAWING(_pagecopy(__VA_ARGS__))
#define _point(...) _KRN_DRAWING(_point(__VA_ARGS__))
#define _line(...) _KRN_DRAWING(_line(__VA_ARGS__))
#define _rect(...) _KRN_DRAWING(_rect(__VA_ARGS__))
#define _rectfill(...) _KRN_DRAWING(_rectfill(__VA_ARGS__))
#define _circle(...) _KRN_DRAWING(_circle(__VA_ARGS__))
#define _circfill(...) _KRN_DRAWING(_circfill(__VA_ARGS__))
#define _wrap(...) _KRN_DRAWING(_wrap(__VA_ARGS__))
#define _print(...) _KRN_DRAWING(_print(__VA_ARGS__))
#define _printxy(...) _KRN_DRAWING(_printxy(__VA_ARGS__))

/* String assignment is written strcpy, LEN strlen (an int in the dialect:
   PRINT LEN(s) gives it to a %d), the DIM of a dynamic array calloc. */
#define strcpy(dest, src) _krn_strcpy(dest, _KRN_CAP(dest), src, _KRN_CAP(src))
#define strlen(text) _krn_len(text, _KRN_CAP(text))
#define calloc(count, size) _krn_calloc(count, size)

/* The calls a program makes most often, made cheap: each gives what the
   library's function gives, and calls it for everything but the usual
   case (an error to set, a message to write). They are GNU C (gcc and
   clang, at -O0 as at -O2); other compilers call the library. */

#ifdef __GNUC__
/* A DOUBLE literal is read once per place in the program: the value is
   kept in that place's own variables. When the compiler optimises, a
   literal of up to 8 digits and a point whose value fits is worked out
   here from its characters, which the compiler folds into a constant.
   A compiler that cannot tell a literal from other text
   (__builtin_constant_p) calls the library, which keeps the texts it
   read lately. */
#ifdef __OPTIMIZE__
/* 1 when the first size - 1 characters c0... (a literal of that size)
   are digits with at most one point and make a value that fits: then
   *value is that value rounded half away from zero, as the library
   reads it. */
static __inline__ __attribute__((__always_inline__)) int _krn_literal_value(unsigned long size, int c0, int c1, int c2,
                                                                          int c3, int c4, int c5, int c6, int c7,
                                                                          fixed *value) {
  unsigned long long digits = 0, scale = 1, whole;
  int points = 0, counted = 0, other = 0;
#define _KRN_LITERAL_STEP(k, ch)                                        \
  if ((k) < size - 1) {                                                 \
    if ((ch) == '.') {                                                  \
      points++;                                                         \
    } else if ((ch) >= '0' && (ch) <= '9') {                            \
      digits = digits * 10 + (unsigned long long)((ch) - '0');          \
      counted++;                                                        \
      if (points) scale *= 10;                                          \
    } else {                                                            \
      other = 1;                                                        \
    }                                                                   \
  }
  if (size < 2 || size > 9) return 0;
  _KRN_LITERAL_STEP(0, c0) _KRN_LITERAL_STEP(1, c1) _KRN_LITERAL_STEP(2, c2) _KRN_LITERAL_STEP(3, c3)
  _KRN_LITERAL_STEP(4, c4) _KRN_LITERAL_STEP(5, c5) _KRN_LITERAL_STEP(6, c6) _KRN_LITERAL_STEP(7, c7)
#undef _KRN_LITERAL_STEP
  if (other || points > 1 || counted == 0) return 0;
  whole = (digits * 131072ull + scale) / (2 * scale);
  if (whole > 2147483647ull) return 0;
  *value = (fixed)whole;
  return 1;
}
#define _KRN_LITERAL_CHAR(text, k) ((text)[(k) % sizeof(text)])
#define _KRN_LITERAL_VALUE(text, value)                                                                     \
  _krn_literal_value(sizeof(text), _KRN_LITERAL_CHAR(text, 0), _KRN_LITERAL_CHAR(text, 1),                  \
                     _KRN_LITERAL_CHAR(text, 2), _KRN_LITERAL_CHAR(text, 3), _KRN_LITERAL_CHAR(text, 4),     \
                     _KRN_LITERAL_CHAR(text, 5), _KRN_LITERAL_CHAR(text, 6), _KRN_LITERAL_CHAR(text, 7), value)
#else
#define _KRN_LITERAL_VALUE(text, value) ((void)(value), 0)
#endif
#define fixed_from_string(text)                                                                 \
  (__builtin_constant_p(text) ? __extension__({                                                 \
    static fixed _krn_value;                                                                    \
    static int _krn_known;                                                                      \
    fixed _krn_folded;                                                                          \
    _KRN_LITERAL_VALUE(text, &_krn_folded) ? _krn_folded                                        \
    : __builtin_expect(_krn_known, 1) ? _krn_value : (_krn_value = _krn_fixed_literal(text, &_krn_known)); \
  })                                                                                            \
                              : (fixed_from_string)(text))

/* Products and quotients in range, and whole numbers that fit, computed
   here; the rest (saturation with ERR_RANGE, division by zero) by the
   library. The product of two fixed values rounds half away from zero:
   an arithmetic shift rounds down, so a negative product is taken one
   less than half a step up. */
static __inline__ __attribute__((__always_inline__)) fixed _krn_fixed_multiply(fixed a, fixed b) {
  long long product = (long long)a * b;
  long long rounded = (product + 32768 - (product < 0)) >> 16;
  return rounded >= FIXED_MIN && rounded <= FIXED_MAX ? (fixed)rounded : (fixed_multiply)(a, b);
}

/* The quotient of the magnitudes rounded half away from zero: (2n + d) / 2d. */
static __inline__ __attribute__((__always_inline__)) fixed _krn_fixed_divide(fixed a, fixed b) {
  unsigned long long n, d, q;
  if (b == 0) return (fixed_divide)(a, b);
  n = (unsigned long long)(a < 0 ? -(long long)a : (long long)a) << 16;
  d = (unsigned long long)(b < 0 ? -(long long)b : (long long)b);
  q = (2 * n + d) / (2 * d);
  if ((a < 0) != (b < 0)) return q <= 2147483648ull ? (fixed)(-(long long)q) : (fixed_divide)(a, b);
  return q <= 2147483647ull ? (fixed)q : (fixed_divide)(a, b);
}

static __inline__ __attribute__((__always_inline__)) fixed _krn_fixed_from_int(long value) {
  return value >= -32768 && value <= 32767 ? (fixed)(value * FIXED_ONE) : (fixed_from_int)(value);
}

#define fixed_multiply(a, b) _krn_fixed_multiply(a, b)
#define fixed_divide(a, b) _krn_fixed_divide(a, b)
#define fixed_from_int(value) _krn_fixed_from_int(value)
#endif

/* The check at every pass of a loop counts down, in a variable of the
   program's own that the compiler may keep in a register, and reads a
   flag: it looks at the keys and messages when the count runs out or
   the runtime has set the flag. The program calls its onmessage here
   itself, where the compiler sees it: when onmessage changes nothing,
   the loop's variables may stay in registers across the check. */
static int _KRN_UNUSED _krn_passes_left;
static __inline__ int _KRN_UNUSED _krn_loop_check(void) {
  int asked = _krn_loop_begin(), state = 0, msgno;
  long cyid;
  char *data;
  while (_krn_message_next(&state, &cyid, &msgno, &data)) onmessage(cyid, msgno, data);
  return _krn_loop_end(asked);
}
#define _escape(unused) \
  ((void)(_KRN_UNLIKELY(_krn_look_now || --_krn_passes_left < 0) ? (_krn_passes_left = _krn_loop_check()) : 0))

/* An INT is a C int, and PUT and GET size it as sizeof(short): short is
   made an int so that INT variables and arrays go to and from files whole.
   Include no other header after this one. */
#define short int

/* A program is compiled with -fvisibility=hidden (bas2c-run does), so what
   it defines is its own and no library it runs with sees it: a FUNCTION
   named round or a variable named stdout does not stand in for the C
   library's. The settings and onmessage above are declared visible: the
   runtime reads them. */

#endif

#endif
