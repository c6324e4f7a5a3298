@globals
int  n;
long  l;
fixed  f;
char s[20];
@main
_print("%s",fixed_print(fixed_from_int(1)+f,krn_decimals));
_print("%s",fixed_print(fixed_multiply(fixed_from_int(n),f),krn_decimals));
_print("%ld",n+l);
_print("%s",fixed_print(-f,krn_decimals));
_print("%s",(s));
_print("%c",(s[2]));
_print("%s",fixed_print((f),krn_decimals));
_print("%d",f>f);
_print("%d",(0==strcmp(s,"abc")));
_print("%d",_getkey());
_print("%d%d%d%d%d%d",_key(0),_key(2),_char(1),_getchar(),_collision(1,2),_3d_collision(1,2,3));
_print("%d%d%d%d%d%d",_user_menu(1,2),_tocyid(s),_touser(s),_dialog(1,s,NULL,0),_nextfile(s),_filelist(1,2,s,_ptr_main_module->m_process));
_print("%d%d%d%d",_eof(1),File_exists(s),strlen(s),_wrap(s,1,2,3,4,5,6));
@end
