' A prefix sign after the same sign is set apart, so the C has no -- or ++.
DIM i AS INT
DIM f AS DOUBLE
i = 1 - -i
i = - -i
i = i + +1
i = - - -i
f = f - -f
i = i - 1
i = -i + -1
i = i+-1
