DIM x AS INT
SUB a
  x = 1
END SUB
SUB a
  x = 2
END SUB
