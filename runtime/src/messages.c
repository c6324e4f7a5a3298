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

void krn_deliver_messages(void) {
  if (delivering || !first) return;
  delivering = 1;
  struct message *stop = last;
  while (first) {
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
    int at_end = m == stop;
    in_flight = m;
    onmessage(m->cyid, m->msgno, m->data);
    in_flight = NULL;
    free(m);
    if (at_end) break;
  }
  delivering = 0;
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
  delivering = 0;
}
