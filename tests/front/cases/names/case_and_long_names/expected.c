/* Forty-character names that differ only in their last letter stay separate variables. */
@globals
int  total;
int  a_very_long_variable_name_of_forty_chars;
fixed  a_very_long_variable_name_of_forty_charx;
@main
total=1;
total=total+1;
a_very_long_variable_name_of_forty_charx=fixed_from_int(a_very_long_variable_name_of_forty_chars);
@end
