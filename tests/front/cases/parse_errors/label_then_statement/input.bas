lbl: CLS
