/* The handlers of the signals that end a program (signals.c): what it
   printed is written out, the terminal gets its settings back, then the
   signal ends it as it would have. Started by the frame, stopped at the
   end of the run. */
#ifndef KRN_SIGNALS_H
#define KRN_SIGNALS_H

#ifdef __cplusplus
extern "C" {
#endif

void krn_signals_start(void);
void krn_signals_stop(void);

#ifdef __cplusplus
}
#endif

#endif
