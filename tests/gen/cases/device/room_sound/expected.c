@globals
int  px;
int  py;
int  pz;
char tune[40];
@main
_3d_room(1);
_3d_wall(1,0,0,0,7);
_3d_sprite(2,5);
_3d_move(2,10,20,0);
_3d_rmove(2,1,0,0);
_3d_get(2,&px,&py,&pz);
_3d_redraw();
_3d_redraw();
_beep(440);
_vibrate(200);
_music(0,0,NULL);
_music(0,1,NULL);
_music(0,0,tune);
_music(0,1,"c4 e4 g4");
_music(2,0,NULL);
_music(2,1,NULL);
_music(1,0,NULL);
_music(1,1,NULL);
_keyclick(1);
_keyclick(0);
_update_high_scores(px*10);
_show_high_scores();
_wait(px*2+100);
_msg_send(0,3,tune,40);
@end
