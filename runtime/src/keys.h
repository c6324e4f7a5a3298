/* The keys (keys.c): what the other parts call. */
#ifndef KRN_KEYS_H
#define KRN_KEYS_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A key script entry that stands for "no key at this poll". */
#define KRN_KEY_NONE (-1)

/* Keys from the script text, else from the window when there is one, else
   from the terminal when standard input is one; 0 with a description in
   problem when the script is wrong. */
int krn_keys_start(const char *script, char *problem, size_t problem_size);
void krn_keys_stop(void);
int krn_key_peek(void);            /* the next key, 0 when none is pending */
int krn_key_poll(void);            /* takes the next key, 0 when none */
int krn_key_wait(const char *why); /* takes the next key, waiting for one */
int krn_keys_interactive(void);    /* keys come from the terminal */
int krn_keys_arrive_anytime(void); /* keys come from the terminal or the window */
int krn_stdin_is_terminal(void);   /* standard input is a terminal */
/* 1: the terminal gives whole lines with echo (an input line is read);
   0: keys one by one, without echo, as while the program runs. */
void krn_keys_line_mode(int on);
/* Gives the terminal its settings back; a signal handler may call it. */
void krn_keys_restore_terminal(void);
/* Parses a key script into codes; returns the count, or -1 with a
   description of the first mistake in problem. */
long krn_parse_keys(const char *script, int **codes, char *problem, size_t problem_size);
/* Text shown on standard error when the keys come from the terminal. */
void krn_keys_show(const char *text);

#ifdef __cplusplus
}
#endif

#endif
