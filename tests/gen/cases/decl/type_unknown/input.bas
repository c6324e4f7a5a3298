TYPE pt
  x AS INT
  DIM p AS pt
END TYPE
