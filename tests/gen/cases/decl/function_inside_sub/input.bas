SUB outer
  FUNCTION inner AS INT
