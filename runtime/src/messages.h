/* Messages (messages.c): what the other parts call. */
#ifndef KRN_MESSAGES_H
#define KRN_MESSAGES_H

#ifdef __cplusplus
extern "C" {
#endif

/* Delivers the messages sent so far to the program's onmessage. */
void krn_deliver_messages(void);
/* 1 when messages wait to be delivered. */
int krn_messages_waiting(void);
/* Drops the messages not delivered (the end of a run). */
void krn_messages_stop(void);

#ifdef __cplusplus
}
#endif

#endif
