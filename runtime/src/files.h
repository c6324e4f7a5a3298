/* Files (files.c): what the other parts call. */
#ifndef KRN_FILES_H
#define KRN_FILES_H

#include <stddef.h>

#include "util.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Set when the kernel has no openat2: names are then opened one component
   at a time (tests set it to try that way). */
extern int krn_openat2_missing;
/* Files in the folder at path; 0 with a description in problem when it
   cannot be used. */
int krn_files_start(const char *folder, char *problem, size_t problem_size);
void krn_files_stop(void);
int krn_file_write_line(int file, const char *text, size_t n);
/* The sorted names of the regular files in the files folder that match
   pattern; returns the count, or -1. */
long krn_list_files(const char *pattern, char ***names);
void krn_free_names(char **names, long count);
/* Called with each name the program gives a file call, before the file is
   used (a recording keeps the file as it was); NULL: nothing is called. */
void krn_files_before_use(void (*note)(const char *name));
/* The contents of the regular file name of the files folder, at most
   limit bytes and one more (so that a larger file shows): 1, or 0 when
   there is no such file (error is left as it was). */
int krn_file_contents(const char *name, struct krn_buf *out, size_t limit);

#ifdef __cplusplus
}
#endif

#endif
