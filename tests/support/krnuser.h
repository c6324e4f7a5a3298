/* Test-only declarations of the device runtime that the translated C calls.
   Written from what the translator writes, so that the C text of every
   golden case can be checked with gcc -fsyntax-only; it implements nothing.
   Signatures take the arguments the translator passes: a variable number
   where one call site passes different counts, an address where it writes
   "&". An int of the dialect is a C int; PUT and GET size it as a short.
   The settings the translated file defines itself (_true, _true_, _false_,
   _c_coords, _n_sprites, _n_3dsprites, _n_rooms, error, _show_,
   krn_decimals, _escape_, _help_, _multitask_) and the message handler
   onmessage are not declared here. */
#ifndef KRNUSER_H
#define KRNUSER_H

#include <stddef.h>
#include <stdlib.h>
#include <string.h>

/* Fixed-point numbers: the dialect's DOUBLE. */
typedef long fixed;

fixed fixed_from_int(long value);
int fixed_to_int(fixed value);
fixed fixed_from_string(const char *text);
fixed fixed_multiply(fixed a, fixed b);
fixed fixed_divide(fixed a, fixed b);
fixed fixed_sin(fixed x);
fixed fixed_cos(fixed x);
fixed fixed_tan(fixed x);
fixed fixed_sqrt(fixed x);
fixed fixed_reciprocal(fixed x);
char *fixed_print(fixed value, int decimals);

/* Math functions written by name with a leading underscore. */
long _abs(long x);
int _int(fixed x);
int _rnd(int range);
fixed _sinh(fixed x);
fixed _asin(fixed x);
fixed _asinh(fixed x);
fixed _cosh(fixed x);
fixed _acos(fixed x);
fixed _acosh(fixed x);
fixed _actan(fixed x);
fixed _actanh(fixed x);
fixed _atan(fixed x);
fixed _atanh(fixed x);
fixed _exp(fixed x);
fixed _log(fixed x);
fixed _log10(fixed x);
fixed _log2(fixed x);
fixed _pow2(fixed x);
fixed _pow(fixed x, fixed y);
fixed _sqr_pow(fixed x, fixed y);
int _stringwidth(const char *text);
int _stringheight(const char *text);

/* Program frame and loops. */
void TRACE(const char *format, ...);
void _init_krn(void);
void _destroy_krn(void);
void _escape(int wait);
void _exit_basic(int status);

/* The running module, for FILELIST. */
struct _module {
  long m_process;
};
extern struct _module *_ptr_main_module;

/* Text output and input. */
void _print(const char *format, ...);
void _printno(int file, const char *format, ...);
void _printxy(int x, int y, const char *format, ...);
void _sprint(char *target, const char *format, ...);
void _input_string(char *target, int length, const char *prompt);
void _input_char(char *target, ...); /* [length,] prompt */
void _input_int(int *target, const char *prompt);
void _input_long(long *target, const char *prompt);
void _input_fixed(fixed *target, const char *prompt);
void _inputxy_string(int x, int y, char *target, int length, const char *prompt);
void _inputxy_char(int x, int y, char *target, ...); /* [length,] prompt */
void _inputxy_int(int x, int y, int *target, const char *prompt);
void _inputxy_long(int x, int y, long *target, const char *prompt);
void _inputxy_fixed(int x, int y, fixed *target, const char *prompt);

/* Files and the file system. */
int _open(int mode, const char *name, int file);
void _close(int file);
int _eof(int file);
int _put(int file, long position, void *data, long size);
int _get(int file, long position, void *data, long size);
int _findfile(const char *pattern);
int _nextfile(char *name);
int _filelist(int first, int count, char *name, long process);
int File_exists(const char *name);
int File_remove(const char *name);
int File_rename(const char *from, const char *to);
int _load(const char *name);

/* Strings. */
void _mid(char *target, int start, int length, int count);
void _right(char *target, int length, int count);
int _tokenize(const char *text, const char *separators, ...); /* targets, NULL */

/* Graphics. */
void _line(int x1, int y1, int x2, int y2);
void _point(int x, int y);
void _rect(int x, int y, int w, int h);
void _rectfill(int x, int y, int w, int h);
void _circle(int x, int y, int r);
void _circfill(int x, int y, int r);
void _cls(void);
void _ink(int color);
void _paper(int color);
void _font(int font);
void _page(int page);
void _pagecopy(int from, int to, int x, int y, int w, int h);

/* Sprites. */
void _sprite(int sprite, const char *image);
void _sprite_get(int sprite, int *x, int *y, int *w, int *h, int *frame, int *flags);
void _move(int sprite, int x, int y, int frame, int flags);
void _redraw(int sprite);
int _collision(int a, int b);

/* The 3D room engine. */
void _3d_room(int room);
void _3d_sprite(int sprite, int image);
void _3d_redraw(void);
void _3d_wall(int room, int x, int y, int z, int texture);
void _3d_move(int sprite, int x, int y, int z);
void _3d_rmove(int sprite, int x, int y, int z);
void _3d_get(int sprite, int *x, int *y, int *z);
int _3d_collision(int a, int b, int c);

/* Sound, feedback, scores, timing, keys, menus and messages. */
void _beep(int tone);
void _music(int operation, int foreground, const char *tune);
void _vibrate(int time);
void _keyclick(int on);
void _update_high_scores(long score);
void _show_high_scores(void);
void _wait(int time);
int _key(int key);
int _getkey(void);
int _char(int key);
int _getchar(void);
int _menu(int x, int y, int *choice, ...); /* items, NULL */
int _user_menu(int x, int y);
int _dialog(int kind, const char *text, char *answer, int length);
int _wrap(const char *text, int x, int y, int w, int h, int align, int wrap);
int _msg_send(long cyid, int msgno, void *data, int length);
long _tocyid(const char *user);
int _touser(const char *name);

/* Named constants of the device. */
#define ALIGN_LEFT 0
#define ALIGN_CENTER 1
#define ALIGN_RIGHT 2
#define WRAP_CHAR 0
#define WRAP_WORD 1

#define KEY_ENTER 13
#define KEY_ESC 27
#define KEY_SPACE 32
#define KEY_BACKSPACE 8
#define KEY_DEL 127
#define KEY_LEFT 200
#define KEY_UP 201
#define KEY_RIGHT 202
#define KEY_DOWN 203
#define KEY_SELECT 204
#define KEY_HELP 205
#define KEY_SHIFT 206
#define KEY_CONTROL 207

#endif
