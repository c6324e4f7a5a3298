/* The text console (console.c): what the other parts call. */
#ifndef KRN_CONSOLE_H
#define KRN_CONSOLE_H

#include <stdarg.h>

#include "util.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Formats like vsnprintf into b and releases the fixed_print texts that
   were used as %s arguments. */
void krn_format(struct krn_buf *b, const char *format, va_list ap);

#ifdef __cplusplus
}
#endif

#endif
