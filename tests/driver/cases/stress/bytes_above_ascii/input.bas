' Bytes above 127: café cafÃ©
DIM s[40] AS CHAR
s = "café  ÿ"
s = "cafÃ© â‚¬ ğŸ˜€"
INLINE /* café cafÃ© */
OUTLINE /* café cafÃ© */
PRINT séÃ© ' outside strings they start no token
