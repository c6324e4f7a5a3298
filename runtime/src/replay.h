/* The recording of a run and its replay (replay.c): what the other parts
   call. */
#ifndef KRN_REPLAY_H
#define KRN_REPLAY_H

#include <stddef.h>
#include "util.h"

#ifdef __cplusplus
extern "C" {
#endif

int krn_record_start(const char *path, char *problem, size_t problem_size);
int krn_replay_start(const char *path, char *problem, size_t problem_size);
/* Closes the recording (its end line) and the replay (its files folder). */
void krn_record_replay_stop(long frames);
int krn_replaying(void);
/* The raw key the recording gives at key check `check` (0: none). */
int krn_replay_key(long check);
/* The next input line of the recording: 1 with the line, 0 at the end. */
int krn_replay_line(struct krn_buf *line);
/* Writes what the run did. */
void krn_record_key(long check, long long ms, int raw);
void krn_record_line(const char *text, int ended);
void krn_record_quit(long frame_point);
void krn_record_frame(long n, long long ms, unsigned long long hash, const char *where);
/* A file the program names, before it is used: its contents go into the
   recording the first time. */
void krn_record_file(const char *name);
/* The frame point at which the recorded run ended because its window
   was closed; -1 when it did not. */
long krn_replay_quit_point(void);
/* The recorded frame n: 1 with its hash and where its last drawing call
   stood; 0 when the recording has no such frame. */
int krn_replay_frame(long n, unsigned long long *hash, char *where, size_t where_size);
long krn_replay_frames(void);

#ifdef __cplusplus
}
#endif

#endif
