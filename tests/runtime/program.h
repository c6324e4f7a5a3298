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

// The writes into a string that the translator makes (assignment, MID,
// RIGHT, SPRINT, TOKENIZE, INPUT, DIALOG, NEXTFILE, FILELIST, GET).
enum { WRITE_ASSIGN, WRITE_MID, WRITE_RIGHT, WRITE_SPRINT, WRITE_TOKENIZE, WRITE_INPUT, WRITE_DIALOG,
       WRITE_NEXTFILE, WRITE_FILELIST, WRITE_GET };
// A write of one kind into a string of 4 characters declared in one way:
// an array, a record's member (its neighbour the next member), a row of a
// two-dimensional array (its neighbour the next row), a dynamic array, and
// a string parameter pointing into a dynamic array. out gets the string,
// neighbour what lies next to it ("-" when nothing is next to it).
void write_into_array(int kind, const char* text, char out[4], char neighbour[8]);
void write_into_member(int kind, const char* text, char out[4], char neighbour[8]);
void write_into_row(int kind, const char* text, char out[4], char neighbour[8]);
void write_into_dynamic(int kind, const char* text, char out[4], char neighbour[8]);
void write_into_parameter(int kind, const char* text, char out[4], char neighbour[8]);
// The header's forms of a product, a quotient and a whole number made
// fixed (value: an INT), which a translated program uses.
int header_multiply(int a, int b);
int header_divide(int a, int b);
int header_from_int(int value, int unused);
// Each literal of literals.def read twice at a place of its own, as a
// translated program reads it: the value and the error of each reading.
// Gives the number of literals.
int read_literals_twice(int values[][2], int errors[][2]);
/* Each literal of literals.def as the header works it out itself when the
   compiler optimises: folded[i] is 0 where it leaves it to the library. */
int fold_literals(int values[], int folded[]);

// WHILE TRUE: n = n + 1: WEND, n being loop_passes.
extern long loop_passes;
void loop_until_escape(void);

// SENDMESSAGE 1, 2, s, length from a string of 16 holding "hello".
void send_from_small(int length);
// GET file, 0, w of a string of 3; out gets w.
int get_into_small(int file, char out[3]);

#ifdef __cplusplus
}
#endif
