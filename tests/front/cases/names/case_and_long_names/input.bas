DIM Total AS INT
TOTAL = 1
total = Total + 1
DIM a_very_long_variable_name_of_forty_chars AS INT
DIM a_very_long_variable_name_of_forty_charX AS DOUBLE
a_very_long_variable_name_of_forty_charX = A_VERY_LONG_VARIABLE_NAME_OF_FORTY_CHARS
