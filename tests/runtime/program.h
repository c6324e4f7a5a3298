// The stand-in for a translated program (program.c): its settings, its
// message handler, and calls in the shapes the translator writes.
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

// What onmessage has been given.
extern int messages_seen;
extern long last_cyid;
extern int last_msgno;
extern char last_buffer[64];
// When set, onmessage sends one message of its own (msgno + 1).
extern int reply_once;

// PUT of an INT (sized as sizeof(short)) and GET into another; gives it.
int put_get_int(int file, int value);
// The same for an INT array of five.
void put_get_int_array(int file, const int in[5], int out[5]);
// MID, RIGHT, SPRINT and NEXTFILE into arrays of 4 characters (at most
// three and the NUL), the result copied to out.
void mid_into_small(const char* src, int start, int count, char out[4]);
void right_into_small(const char* src, int count, char out[4]);
void sprint_into_small(int value, char out[4]);
int nextfile_into_small(char out[4]);
// MID through a pointer, whose size is not known: the whole part.
void mid_through_pointer(char* dest, const char* src, int start, int count);
// MID s, s, 2, 3 on an array holding text.
void mid_in_place(char out[10], const char* text);
// TOKENIZE text, " ", a, b into arrays of 4.
int tokenize_into_small(const char* text, char a[4], char b[4]);
// TOKENIZE s, ",", t, s: a target that is the text itself.
void tokenize_into_itself(const char* text, char first[10], char second[10]);
// INPUT in the translator's shapes: a char, one element of a string with
// its length 1, and a DOUBLE with a one-character prompt.
void input_shapes(char* c, char s[4], int* f);

#ifdef __cplusplus
}
#endif
