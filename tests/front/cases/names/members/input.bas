TYPE inner
  v AS DOUBLE
  code[4] AS CHAR
END TYPE
TYPE pt
  name[12] AS CHAR
  x AS INT
  grid[2, 3] AS INT
  in AS inner
END TYPE
DIM p AS pt
DIM q AS pt
DIM ps[5] AS pt
DIM i AS INT
PRINT p.name
PRINT p.name[3]
PRINT ps[i].name
PRINT ps[2].x
PRINT p.grid[1, 2]
p = q
ps[1] = p
p.in.v = 2
i = ps[i].in.v
PRINT p.in.code
PRINT ps[i].in.code[0]
P.Name = "bob"
IF ps[i].name = p.name THEN i = 1
