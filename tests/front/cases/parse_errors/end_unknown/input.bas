END x
