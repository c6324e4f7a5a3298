@globals
int  n;
@main
n=_nextfile();
n=_filelist(n,8,,_ptr_main_module->m_process);
@end
