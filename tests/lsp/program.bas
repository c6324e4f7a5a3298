' A fixture for the language server's tests.
TYPE place
  x AS INT
  y AS INT
END TYPE
TYPE shape
  corner AS place
  label[12] AS CHAR
END TYPE
DIM origin AS place
DIM box AS shape
DIM scores[5, 2] AS INT
DIM count AS INT
FUNCTION area(w AS INT, BYREF h AS INT) AS INT
  DIM cells AS INT
  cells = w * h
  area = cells
END FUNCTION
SUB report(title[] AS CHAR)
  PRINT title, count
  IF count > 3 THEN GOTO done
  count = count + 1
done:
END SUB
origin.x = 3
box.corner.y = origin.x + 1
count = area(origin.x, count)
CALL report(box.label)
top:
FOR i = 1 TO 2
  scores[i, 1] = i
NEXT
IF count < 10 THEN GOTO top
