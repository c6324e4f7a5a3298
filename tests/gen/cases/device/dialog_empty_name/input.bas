DIM k AS INT
k = DIALOG(3, "Go?", , 0)
