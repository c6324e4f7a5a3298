' A small text adventure. The rooms are records of a TYPE; each command is
' read with INPUT and split into a verb and a noun with TOKENIZE; "save" and
' "load" keep the game in a file.
'
' Run it with the commands of examples/tests/adventure.stdin:
'   build/bas2c-run examples/adventure.bas < examples/tests/adventure.stdin
' or type the commands yourself (look, go north, take key, inventory, save,
' load, quit).

TYPE room
  title[16] AS CHAR
  north AS INT              ' the room that way, 0 for none
  south AS INT
  east AS INT
  west AS INT
END TYPE

DIM rooms[5] AS room        ' rooms 1 to 4; room 0 stays empty
DIM here AS INT             ' the room the player is in
DIM has_key AS INT          ' TRUE once the key is taken
DIM playing AS INT
DIM command[40] AS CHAR
DIM verb[20] AS CHAR
DIM noun[20] AS CHAR

SUB make_room(n AS INT, title[] AS CHAR, north AS INT, south AS INT, east AS INT, west AS INT)
  rooms[n].title = title
  rooms[n].north = north
  rooms[n].south = south
  rooms[n].east = east
  rooms[n].west = west
END SUB

' Where the player is and the ways out, as one line built with SPRINT.
SUB describe
  DIM exits[40] AS CHAR
  PRINT "You are in the ", rooms[here].title, "."
  IF here = 2 AND NOT has_key THEN PRINT "A key lies in the grass."
  exits = "Exits:"
  IF rooms[here].north THEN SPRINT exits, exits, " north"
  IF rooms[here].south THEN SPRINT exits, exits, " south"
  IF rooms[here].east THEN SPRINT exits, exits, " east"
  IF rooms[here].west THEN SPRINT exits, exits, " west"
  PRINT exits
END SUB

' The room in direction way from here (0: no way there).
FUNCTION room_to(way[] AS CHAR) AS INT
  room_to = 0
  IF way = "north" THEN room_to = rooms[here].north
  IF way = "south" THEN room_to = rooms[here].south
  IF way = "east" THEN room_to = rooms[here].east
  IF way = "west" THEN room_to = rooms[here].west
END FUNCTION

SUB walk(way[] AS CHAR)
  DIM target AS INT
  target = room_to(way)
  IF target = 0 THEN
    PRINT "You can't go that way."
  ELSEIF target = 4 AND NOT has_key THEN
    PRINT "The vault door is locked."
  ELSE
    here = target
    CALL describe
  END IF
  IF here = 4 THEN
    PRINT "You open the vault with the key: the treasure is yours!"
    playing = FALSE
  END IF
END SUB

' The game in a file: the room, then whether the key is taken, each an INT.
SUB save_game
  OPEN "adventure.sav" FOR WRITE AS 1
  PUT 1, , here
  PUT 1, , has_key
  CLOSE 1
  PRINT "Saved."
END SUB

SUB load_game
  IF NOT EXISTS("adventure.sav") THEN
    PRINT "There is no saved game."
    EXIT SUB
  END IF
  OPEN "adventure.sav" FOR READ AS 1
  GET 1, , here
  GET 1, , has_key
  CLOSE 1
  PRINT "Loaded."
  CALL describe
END SUB

'            room  title      north south east west
CALL make_room(1, "hall", 2, 0, 3, 0)
CALL make_room(2, "garden", 0, 1, 0, 0)
CALL make_room(3, "library", 4, 0, 0, 1)
CALL make_room(4, "vault", 0, 3, 0, 0)
here = 1
has_key = FALSE
playing = TRUE
IF EXISTS("adventure.sav") THEN PRINT "A saved game is waiting: type load."
CALL describe

WHILE playing
  INPUT "> ", command
  verb = ""
  noun = ""
  TOKENIZE command, " ", verb, noun
  IF verb = "look" THEN
    CALL describe
  ELSEIF verb = "go" THEN
    CALL walk(noun)
  ELSEIF verb = "take" AND noun = "key" AND here = 2 AND NOT has_key THEN
    has_key = TRUE
    PRINT "You take the key."
  ELSEIF verb = "inventory" THEN
    IF has_key THEN
      PRINT "You carry a key."
    ELSE
      PRINT "You carry nothing."
    END IF
  ELSEIF verb = "save" THEN
    CALL save_game
  ELSEIF verb = "load" THEN
    CALL load_game
  ELSEIF verb = "quit" THEN
    playing = FALSE
  ELSE
    PRINT "I don't understand that."
  END IF
WEND
PRINT "Goodbye."
