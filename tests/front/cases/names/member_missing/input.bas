TYPE pt
  x AS INT
END TYPE
DIM p AS pt
p.x = 1
p.zz = 1
