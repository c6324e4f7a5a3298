DIM last AS INT
SUB OnMessage(cyid AS LONG, msgno AS INT, buffer[] AS CHAR)
  last = msgno
END SUB
