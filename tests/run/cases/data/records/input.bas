' TYPE records, a TYPE inside a TYPE, and arrays of records.
TYPE pos
  x AS INT
  y AS INT
END TYPE
TYPE shape
  name[12] AS CHAR
  corner AS pos
  size AS DOUBLE
END TYPE
DIM s AS shape
DIM pts[3] AS pos
DIM i AS INT
s.name = "square"
s.corner.x = 3
s.corner.y = 4
s.size = 2.5
PRINT s.name, " ", s.corner.x + s.corner.y, " ", s.size * 2
FOR i = 0 TO 2
  pts[i].x = i
  pts[i].y = i * 10
NEXT
PRINT pts[2].x, ",", pts[2].y, ",", pts[1].y
