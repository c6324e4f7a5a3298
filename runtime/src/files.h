/* Files (files.c): what the other parts call. */
#ifndef KRN_FILES_H
#define KRN_FILES_H

#include <stddef.h>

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

#ifdef __cplusplus
}
#endif

#endif
