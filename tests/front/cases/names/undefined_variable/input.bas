DIM a AS INT
a = 1
b = a
