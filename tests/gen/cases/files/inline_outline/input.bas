DIM a AS INT
OUTLINE #define LIMIT 10
DIM b AS INT
a = 1
INLINE a = LIMIT;
INLINE 
SUB p
OUTLINE int z = 2;
Inline z++; b = z;  
END SUB
outline static int counter;
CALL p
