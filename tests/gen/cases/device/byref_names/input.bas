' MENU, MENUXY and 3DGET names that are BYREF parameters are pointers.
DIM x AS INT
DIM y AS INT
DIM z AS INT
SUB pick(BYREF choice AS INT, BYREF a AS INT, b AS INT, BYREF c AS INT)
  MENU choice, "one", "two"
  MENUXY 10, 20, choice, "one"
  3DGET 1, a, b, c
END SUB
MENU x, "one"
3DGET 2, x, y, z
