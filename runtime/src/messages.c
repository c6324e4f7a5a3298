/* Messages between devices: every message comes back to this program.
   _msg_send queues a copy; the queue is delivered to the program's
   onmessage at the next WAIT, loop check, key read, menu or dialog. A
   message sent by onmessage itself waits for the next delivery. */
#include <stdlib.h>
#include <string.h>

#include "messages.h"
#include "util.h"

#define MAX_MESSAGE 65536

/* A message waiting to be delivered. */
struct message {
  struct message *next; /* the one sent after it, NULL for the last */
  long cyid;            /* the sender's id, as _msg_send was given it */
  int msgno;            /* the message's number */
  char data[];          /* its bytes and a NUL */
};

static struct message *first, *last; /* the queue */
static struct message *in_flight; /* the one onmessage is given */
static struct message *stop; /* the last one the running delivery gives */
static int delivering; /* onmessage is running */

/* The bytes of a message: length, but no more than the data holds, which
   is its room when that is known and its text otherwise. */
static size_t message_size(const void *data, size_t capacity, int length) {
  if (length < 0 || !krn_valid_address(data)) return 0;
  size_t n = length > MAX_MESSAGE ? MAX_MESSAGE : (size_t)length;
  size_t room = krn_room(data, capacity);
  if (room) return n < room ? n : room;
  return strnlen(data, n);
}

int _msg_send(long cyid, int msgno, const void *data, int length) {
  return _krn_msg_send(cyid, msgno, data, 0, length);
}

int _krn_msg_send(long cyid, int msgno, const void *data, size_t capacity, int length) {
  krn_attention();
  size_t n = message_size(data, capacity, length);
  struct message *m = krn_alloc(sizeof *m + n + 1);
  m->cyid = cyid;
  m->msgno = msgno;
  if (n) memcpy(m->data, data, n);
  m->data[n] = '\0';
  if (last)
    last->next = m;
  else
    first = m;
  last = m;
  if (krn_trace_on()) {
    krn_trace_begin("_msg_send");
    krn_trace_int(cyid);
    krn_trace_int(msgno);
    krn_trace_str(m->data);
    krn_trace_int(length);
    krn_trace_end();
  }
  return 0;
}

int krn_messages_waiting(void) { return first != NULL; }

/* The next message to give onmessage, which it may use until the next
   call; 0 when there is none. *state is 0 at the first call of a
   delivery, which delivers the messages queued by then (those that
   onmessage sends wait for the next) and none while another delivery is
   running (onmessage called WAIT); 1 while this one runs, 2 when it is
   over. */
int _krn_message_next(int *state, long *cyid, int *msgno, char **data) {
  if (*state == 0) {
    if (delivering || !first) {
      *state = 2;
      return 0;
    }
    delivering = 1;
    stop = last;
    *state = 1;
  } else if (*state == 1) {
    int at_end = in_flight == stop;
    free(in_flight);
    in_flight = NULL;
    if (at_end || !first) {
      delivering = 0;
      *state = 2;
      return 0;
    }
  } else {
    return 0;
  }
  struct message *m = first;
  first = m->next;
  if (!first) last = NULL;
  if (krn_trace_on()) {
    krn_trace_begin("onmessage");
    krn_trace_int(m->cyid);
    krn_trace_int(m->msgno);
    krn_trace_str(m->data);
    krn_trace_end();
  }
  in_flight = m;
  *cyid = m->cyid;
  *msgno = m->msgno;
  *data = m->data;
  return 1;
}

void krn_deliver_messages(void) {
  int state = 0, msgno;
  long cyid;
  char *data;
  while (_krn_message_next(&state, &cyid, &msgno, &data)) onmessage(cyid, msgno, data);
}

void krn_messages_stop(void) {
  while (first) {
    struct message *next = first->next;
    free(first);
    first = next;
  }
  last = NULL;
  free(in_flight);
  in_flight = NULL;
  stop = NULL;
  delivering = 0;
}
