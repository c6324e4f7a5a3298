' A note keeper: a MENU chooses what to do, a DIALOG takes the text of a
' note or asks yes or no, and the notes live in a file of fixed-size
' records (each note is written whole with PUT and read back with GET).
'
' Run it with the keys of examples/tests/tool.keys:
'   build/bas2c-run examples/tool.bas --keys-file examples/tests/tool.keys
' On the desktop a menu answers to a digit, or UP/DOWN and Enter; a dialog
' takes typed keys, Backspace, and Enter (or Esc to cancel).

DIM note[32] AS CHAR        ' one record of the file: 32 characters
DIM choice AS INT
DIM running AS INT

' The number of notes: the file's records, read one after another.
FUNCTION count_notes AS INT
  DIM n AS INT
  n = 0
  IF EXISTS("notes.dat") THEN
    OPEN "notes.dat" FOR READ AS 1
    WHILE NOT EOF(1)
      GET 1, , note
      n = n + 1
    WEND
    CLOSE 1
  END IF
  count_notes = n
END FUNCTION

SUB add_note
  note = ""
  IF DIALOG(0, "Note:", note, 32) THEN
    OPEN "notes.dat" FOR APPEND AS 1
    PUT 1, , note
    CLOSE 1
    PRINT "Added: ", note
  ELSE
    PRINT "Nothing added."
  END IF
END SUB

SUB list_notes
  DIM n AS INT
  IF count_notes = 0 THEN
    PRINT "No notes."
    EXIT SUB
  END IF
  OPEN "notes.dat" FOR READ AS 1
  n = 0
  WHILE NOT EOF(1)
    n = n + 1
    GET 1, , note
    PRINT n, ". ", note
  WEND
  CLOSE 1
END SUB

' The last note, read by its position: records are 32 bytes long.
SUB show_last
  DIM n AS INT
  n = count_notes
  IF n = 0 THEN
    PRINT "No notes."
  ELSE
    OPEN "notes.dat" FOR READ AS 1
    GET 1, (n - 1) * 32, note
    CLOSE 1
    PRINT "Last: ", note
  END IF
END SUB

SUB clear_notes
  IF DIALOG(0, "Delete every note?") THEN
    REMOVE "notes.dat"
    PRINT "All notes deleted."
  ELSE
    PRINT "Kept ", count_notes, " notes."
  END IF
END SUB

PRINT "Notes: ", count_notes
running = TRUE
WHILE running
  choice = 1
  MENU choice, "Add", "List", "Last", "Clear", "Quit"
  ON choice GOSUB add_note, list_notes, show_last, clear_notes
  IF choice = 5 OR choice = 0 THEN running = FALSE
WEND
PRINT "Bye."
