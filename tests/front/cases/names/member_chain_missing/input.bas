TYPE inner
  v AS INT
END TYPE
TYPE pt
  x AS INT
  in AS inner
END TYPE
DIM p AS pt
p.in.v = 1
p.in.x = 1
