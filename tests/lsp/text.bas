PRINT "é😀", nope
