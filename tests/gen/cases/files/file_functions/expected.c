@globals
char buf[40];
int  n;
@main
_findfile("*.dat");
n=_nextfile(buf);
n=_filelist(0,8+n,buf,_ptr_main_module->m_process);
n=File_exists("old.dat");
File_rename("old.dat",buf);
File_remove(buf);
_load("game");
n=_eof(n+1);
@end
