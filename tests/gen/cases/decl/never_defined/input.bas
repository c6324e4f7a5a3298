DIM x AS INT
x = nowhere(1)
tick
