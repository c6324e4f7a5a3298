/* Fixed point (fixed.c): what the other parts use besides the program's
   functions in krnuser.h. */
#ifndef KRN_FIXED_H
#define KRN_FIXED_H

#include <stddef.h>

#include "krnuser.h"

#ifdef __cplusplus
extern "C" {
#endif

/* An input line that is a number and nothing else (blanks around it are
   allowed): 1 with *value set, else 0. */
int krn_parse_fixed_line(const char *text, fixed *value);

/* The random generator's seed. */
void krn_random_seed(unsigned long long seed);

/* fixed_print's texts wait in a list until a print function has used
   them: it releases each text it was given (other texts are left alone). */
void krn_release_fixed_text(const char *text);
/* The number of texts not released yet. */
size_t krn_fixed_texts_waiting(void);
/* Releases every text (the end of a run). */
void krn_fixed_stop(void);

#ifdef __cplusplus
}
#endif

#endif
