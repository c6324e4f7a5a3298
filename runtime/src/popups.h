/* Menus and dialogs drawn on the screen, and the menu answered from the
   keys (popups.c). */
#ifndef KRN_POPUPS_H
#define KRN_POPUPS_H


#ifdef __cplusplus
extern "C" {
#endif

/* The menu at (x, y) (off the screen: centred) with item `chosen` (1 is
   the first) selected. */
void krn_popup_menu(int x, int y, const char *const *items, int count, int chosen);
/* A dialog: the question and, for one that edits a string, the text so
   far (NULL: a yes or no question). */
void krn_popup_dialog(const char *question, const char *answer);
/* The screen as it was before the menu or dialog. */
void krn_popup_close(void);
/* The menu of MENU and FILELIST at (x, y) (off the screen: centred),
   answered from the keys: the 1-based choice, 0 when cancelled. */
int krn_choose(int x, int y, const char *const *items, int count, int initial);

#ifdef __cplusplus
}
#endif

#endif
