DIM n AS INT
TYPE rec
  ok[4] AS INT
  v[n] AS INT
END TYPE
