/* The grammar of the BASIC dialect: 272 rules in their fixed order. The
   actions only call the builders; the builders live in the gen/ and front/
   sources. */
%code requires {
#include "driver/context.h"
}

%code {
#include <climits>
#include <cstdlib>

#include "front/front.h"
#include "gen/gen.h"

/* The parser's enlarged stacks come from the translation's arena: an error
   leaves the parser by an exception, and the arena releases them with
   everything else when the translation ends. */
#define YYSTACK_ALLOC(size) (ctx.arena.allocate(size))
#define YYSTACK_ALLOC_MAXIMUM YYSIZE_MAXIMUM

namespace bas2c {
namespace {

int yylex(YYSTYPE* value, Context& ctx);
void yyerror(Context& ctx, const char* message);

int decimal_value(const char* text) {
  long v = strtol(text, nullptr, 10);
  if (v > INT_MAX) return INT_MAX;
  return static_cast<int>(v);
}

// The token's text is a copy of its own in the arena: it is lower-cased in
// place and owned from then on by the name.
char* varname(Context&, char* text) { return lower_name(text); }

bnode* term_of(Context& ctx, const char* text) { return make_constant(ctx, text); }

}  // namespace
}  // namespace bas2c

using namespace bas2c;
}

%define api.pure full
%define api.token.prefix {T_}
%define parse.error custom
%parse-param {bas2c::Context& ctx}
%lex-param {bas2c::Context& ctx}

%union {
  bas2c::bnode* node;
  char* text;
  int num;
}

%token <text> LITERAL_CHAR
%token <text> LITERAL_INT
%token <text> LITERAL_LONG
%token <text> LITERAL_STRING
%token <text> LITERAL_DOUBLE
%token <text> VAR
%token DIM CHAR INT LONG DOUBLE AS COMMENT FOR
%token TO STEP NEXT EXIT IF THEN END ELSE
%token ELSEIF PRINT SPRINT WHILE WEND FUNCTION SUB CALL
%token WAIT INPUT INPUTXY LINE POINT INK PAPER CLS
%token PRINTXY SIN SINH ASIN ASINH COS COSH ACOS
%token ACOSH TAN ACTAN ACTANH ATAN ATANH SQRT EXP
%token LOG LOG10 LOG2 POW2 RND INV POW SQR_POW
%token KEY BEOF OPEN READ WRITE APPEND CLOSE PUT
%token GET AND OR NEQ BEEP BY_REF BY_VAL LE
%token GE MID RIGHT
%token <text> INLINE
%token <text> OUTLINE
%token FONT GOTO TYPE SPRITE MOVE REDRAW COLLISION MUSIC
%token FOREGROUND BACKGROUND STOP PLAY FLIP_X FLIP_Y VIBRATE OPTION
%token C_STRINGS TALVEX_STRINGS ON GOSUB ALL SHOW C_COORDS TALVEX_COORDS
%token SPRITES D3SPRITES D3ROOMS WHITE LTGREY DKGREY BLACK SCORE
%token MENU MENUXY ENDIF
%token <text> FILENAME
%token KEYCLICK OFF PROGRAM NOT MOD ABS DABS ESCAPE
%token HELP MULTITASK GETCHAR GETKEY SENDMESSAGE TOKENIZE USERMENU TOCYID
%token TOUSER DIALOG D3ROOM D3SPRITE D3WALL D3COLLISION D3MOVE D3REDRAW
%token D3RMOVE D3GET CAMERA KRN_TRUE KRN_FALSE ERROR SPRITE_GET FINDFILE
%token REMOVE RENAME EXISTS NEXTFILE FILELIST MAIN RECT RECTFILL
%token PAGE PAGECOPY LOAD LEN STRINGWIDTH STRINGHEIGHT WRAP LEFT
%token CENTER WORD ARCHIVE CIRCLE CIRCFILL '\n' '-' '+'
%token '*' '/' '(' ')' '[' ']' '=' NEG
%token ',' '#' ':' '<' '>' '.'

%left '+' '-'
%left '*' '/' MOD
%left AND OR
%left '='
%precedence NEG

%type <node> statement assignment subscript function_call sub_call
%type <node> math_fn list label_list param paramlist explist exp
%type <node> varterm scalar tscalar type_scalar_var term
%type <text> varname filename lineno defname inline outline
%type <num> datatype mode




%%

input
  : %empty                                   {}
  | input statement                          { place_statement(ctx, $2); }
  | input comment                            {}
  | input options comment                    {}
  | input filename lineno comment            { apply_line_marker(ctx, $2, $3); }
  ;

statement
  : %empty                                   { $$ = nullptr; }
  | DIM varname AS datatype comment          { declare_variable(ctx, $2, $4, nullptr, nullptr); $$ = nullptr; }
  | DIM varname AS varname comment           { declare_variable(ctx, $2, DT_STRUCT, nullptr, $4); $$ = nullptr; }
  | DIM varname subscript AS datatype comment { declare_variable(ctx, $2, $5, $3, nullptr); $$ = nullptr; }
  | DIM varname subscript AS varname comment { declare_variable(ctx, $2, DT_STRUCT, $3, $5); $$ = nullptr; }
  | CALL sub_call comment                    { $$ = wrap_statement(ctx, $2); }
  | sub_call comment                         { $$ = wrap_statement(ctx, $1); }
  | assignment comment                       { $$ = wrap_statement(ctx, $1); }
  | FOR varname '=' exp TO exp comment       { make_for(ctx, $2, $4, $6, nullptr); $$ = nullptr; }
  | FOR varname '=' exp TO exp STEP exp comment { make_for(ctx, $2, $4, $6, $8); $$ = nullptr; }
  | NEXT comment                             { $$ = end_block(ctx, K_FOR); }
  | EXIT FOR comment                         { $$ = make_exit_for(ctx); }
  | IF exp THEN comment                      { make_block_if(ctx, $2); $$ = nullptr; }
  | IF exp THEN statement                    { $$ = wrap_statement(ctx, make_line_if(ctx, $2, $4)); }
  | ELSE comment                             { make_else(ctx); $$ = nullptr; }
  | ELSEIF exp THEN comment                  { make_elseif(ctx, $2); $$ = nullptr; }
  | END IF comment                           { $$ = end_if(ctx); }
  | ENDIF comment                            { $$ = end_if(ctx); }
  | TOKENIZE exp ',' exp ',' list comment    { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_TOKENIZE, {$2, $4, $6})); }
  | SPRINT scalar ',' list comment           { $$ = wrap_statement(ctx, make_sprint(ctx, $2, $4)); }
  | PRINT list comment                       { $$ = wrap_statement(ctx, make_print(ctx, $2)); }
  | PRINT comment                            { $$ = wrap_statement(ctx, make_print(ctx, nullptr)); }
  | PRINT '#' term ',' list comment          { $$ = wrap_statement(ctx, make_printno(ctx, $3, $5)); }
  | PRINTXY exp ',' exp ',' list comment     { $$ = wrap_statement(ctx, make_printxy(ctx, $2, $4, $6)); }
  | WHILE exp comment                        { make_while(ctx, $2); $$ = nullptr; }
  | WEND comment                             { $$ = end_block(ctx, K_WHILE); }
  | EXIT WHILE comment                       { $$ = make_exit_while(ctx); }
  | FUNCTION varname '(' paramlist ')' AS datatype comment { push_block(ctx, define_procedure(ctx, $2, $4, $7)); $$ = nullptr; }
  | FUNCTION varname AS datatype comment     { push_block(ctx, define_procedure(ctx, $2, nullptr, $4)); $$ = nullptr; }
  | EXIT FUNCTION comment                    { $$ = make_exit_function(ctx); }
  | END FUNCTION comment                     { $$ = end_block(ctx, K_FUNCTION); }
  | SUB varname '(' paramlist ')' comment    { push_block(ctx, define_procedure(ctx, $2, $4, DT_VOID)); $$ = nullptr; }
  | SUB varname comment                      { push_block(ctx, define_procedure(ctx, $2, nullptr, DT_VOID)); $$ = nullptr; }
  | EXIT SUB comment                         { $$ = make_exit_function(ctx); }
  | END SUB comment                          { $$ = end_block(ctx, K_FUNCTION); }
  | WAIT exp comment                         { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_WAIT, {$2})); }
  | LINE exp ',' exp ',' exp ',' exp comment { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_LINE, {$2, $4, $6, $8})); }
  | POINT exp ',' exp comment                { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_POINT, {$2, $4})); }
  | CLS comment                              { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_CLS, {})); }
  | INK exp comment                          { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_INK, {$2})); }
  | BEEP exp comment                         { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_BEEP, {$2})); }
  | PAPER exp comment                        { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_PAPER, {$2})); }
  | INPUT scalar comment                     { $$ = wrap_statement(ctx, make_input(ctx, nullptr, $2)); }
  | INPUT exp ',' scalar comment             { $$ = wrap_statement(ctx, make_input(ctx, $2, $4)); }
  | INPUTXY exp ',' exp ',' exp ',' scalar comment { $$ = wrap_statement(ctx, make_inputxy(ctx, $2, $4, $6, $8)); }
  | INPUTXY exp ',' exp ',' scalar comment   { $$ = wrap_statement(ctx, make_inputxy(ctx, $2, $4, nullptr, $6)); }
  | OPEN exp FOR mode AS exp comment         { $$ = wrap_statement(ctx, make_open(ctx, $2, $4, $6)); }
  | OPEN exp AS exp comment                  { $$ = wrap_statement(ctx, make_open(ctx, $2, 0, $4)); }
  | CLOSE exp comment                        { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_CLOSE, {$2})); }
  | CLOSE comment                            { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_CLOSE, {})); }
  | FINDFILE exp comment                     { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_FINDFILE, {$2})); }
  | RENAME exp ',' exp comment               { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_RENAME, {$2, $4})); }
  | REMOVE exp comment                       { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_REMOVE, {$2})); }
  | PUT exp ',' exp ',' scalar comment       { $$ = wrap_statement(ctx, make_put(ctx, $2, $4, $6)); }
  | PUT exp ',' ',' scalar comment           { $$ = wrap_statement(ctx, make_put(ctx, $2, nullptr, $5)); }
  | PUT exp ',' exp comment                  { $$ = wrap_statement(ctx, make_put(ctx, $2, $4, nullptr)); }
  | GET exp ',' exp ',' scalar comment       { $$ = wrap_statement(ctx, make_get(ctx, $2, $4, $6)); }
  | GET exp ',' ',' scalar comment           { $$ = wrap_statement(ctx, make_get(ctx, $2, nullptr, $5)); }
  | GET exp ',' exp comment                  { $$ = wrap_statement(ctx, make_get(ctx, $2, $4, nullptr)); }
  | MID scalar ',' exp ',' exp comment       { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_MID, {$2, $4, $6})); }
  | MID scalar ',' exp ',' exp ',' exp comment { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_MID, {$2, $4, $6, $8})); }
  | RIGHT scalar ',' exp ',' exp comment     { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_RIGHT, {$2, $4, $6})); }
  | inline                                   { $$ = make_inline(ctx, $1); }
  | outline                                  { $$ = make_outline(ctx, $1); }
  | FONT exp comment                         { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_FONT, {$2})); }
  | GOTO varname comment                     { $$ = wrap_statement(ctx, make_goto(ctx, $2)); }
  | varname ':' comment                      { $$ = make_label(ctx, $1); }
  | TYPE varname comment                     { push_block(ctx, make_type(ctx, $2)); $$ = nullptr; }
  | varname AS datatype comment              { declare_member(ctx, $1, nullptr, $3, nullptr); $$ = nullptr; }
  | varname subscript AS datatype comment    { declare_member(ctx, $1, $2, $4, nullptr); $$ = nullptr; }
  | varname AS varname comment               { declare_member(ctx, $1, nullptr, DT_STRUCT, $3); $$ = nullptr; }
  | varname subscript AS varname comment     { declare_member(ctx, $1, $2, DT_STRUCT, $4); $$ = nullptr; }
  | END TYPE comment                         { $$ = end_block(ctx, K_TYPE); }
  | D3ROOM exp comment                       { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_3DROOM, {$2})); }
  | D3SPRITE exp ',' exp comment             { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_3DSPRITE, {$2, $4})); }
  | D3REDRAW comment                         { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_3DREDRAW, {})); }
  | D3REDRAW exp comment                     { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_3DREDRAW, {$2})); }
  | D3WALL exp ',' exp ',' exp ',' exp ',' exp comment { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_3DWALL, {$2, $4, $6, $8, $10})); }
  | D3MOVE exp ',' exp ',' exp ',' exp comment { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_3DMOVE, {$2, $4, $6, $8})); }
  | D3RMOVE exp ',' exp ',' exp ',' exp comment { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_3DRMOVE, {$2, $4, $6, $8})); }
  | D3GET exp ',' varname ',' varname ',' varname comment { $$ = wrap_statement(ctx, make_3dget(ctx, $2, $4, $6, $8)); }
  | SPRITE exp comment                       { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_SPRITE, {$2})); }
  | SPRITE exp ',' exp comment               { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_SPRITE, {$2, $4})); }
  | SPRITE_GET exp ',' scalar ',' scalar ',' scalar ',' scalar ',' scalar ',' scalar comment { $$ = wrap_statement(ctx, make_sprite_get(ctx, {$2, $4, $6, $8, $10, $12, $14})); }
  | MOVE exp ',' exp ',' exp comment         { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_MOVE, {$2, $4, $6})); }
  | MOVE exp ',' exp ',' exp ',' exp comment { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_MOVE, {$2, $4, $6, $8})); }
  | MOVE exp ',' exp ',' exp ',' exp ',' exp comment { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_MOVE, {$2, $4, $6, $8, $10})); }
  | REDRAW comment                           { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_REDRAW, {})); }
  | REDRAW exp comment                       { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_REDRAW, {$2})); }
  | REDRAW ALL comment                       { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_REDRAW, {})); }
  | REDRAW SHOW comment                      { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_REDRAW, {make_term(ctx, "-2", DT_INT, 1, 0)})); }
  | MUSIC BACKGROUND comment                 { $$ = wrap_statement(ctx, make_music(ctx, 0, 0, nullptr)); }
  | MUSIC FOREGROUND comment                 { $$ = wrap_statement(ctx, make_music(ctx, 0, 1, nullptr)); }
  | MUSIC BACKGROUND ',' exp comment         { $$ = wrap_statement(ctx, make_music(ctx, 0, 0, $4)); }
  | MUSIC FOREGROUND ',' exp comment         { $$ = wrap_statement(ctx, make_music(ctx, 0, 1, $4)); }
  | MUSIC BACKGROUND ',' STOP comment        { $$ = wrap_statement(ctx, make_music(ctx, 2, 0, nullptr)); }
  | MUSIC FOREGROUND ',' STOP comment        { $$ = wrap_statement(ctx, make_music(ctx, 2, 1, nullptr)); }
  | MUSIC BACKGROUND ',' PLAY comment        { $$ = wrap_statement(ctx, make_music(ctx, 1, 0, nullptr)); }
  | MUSIC FOREGROUND ',' PLAY comment        { $$ = wrap_statement(ctx, make_music(ctx, 1, 1, nullptr)); }
  | VIBRATE exp comment                      { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_VIBRATE, {$2})); }
  | ON exp GOTO label_list comment           { $$ = wrap_statement(ctx, make_on_goto(ctx, $2, $4)); }
  | ON exp GOSUB list comment                { $$ = wrap_statement(ctx, make_on_gosub(ctx, $2, $4)); }
  | SCORE exp comment                        { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_SCORE_UPDATE, {$2})); }
  | SCORE comment                            { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_SCORE_SHOW, {})); }
  | MENU varname ',' list comment            { $$ = wrap_statement(ctx, make_menu(ctx, $2, $4)); }
  | MENUXY exp ',' exp ',' varname ',' list comment { $$ = wrap_statement(ctx, make_menuxy(ctx, $2, $4, $6, $8)); }
  | KEYCLICK ON                              { $$ = wrap_statement(ctx, make_keyclick(ctx, 1)); }
  | KEYCLICK OFF                             { $$ = wrap_statement(ctx, make_keyclick(ctx, 0)); }
  | EXIT PROGRAM                             { $$ = wrap_statement(ctx, make_exit_program(ctx)); }
  | SENDMESSAGE exp ',' exp ',' exp ',' exp comment { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_SENDMESSAGE, {$2, $4, $6, $8})); }
  | RECT exp ',' exp ',' exp ',' exp comment { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_RECT, {$2, $4, $6, $8})); }
  | RECTFILL exp ',' exp ',' exp ',' exp comment { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_RECTFILL, {$2, $4, $6, $8})); }
  | CIRCLE exp ',' exp ',' exp comment       { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_CIRCLE, {$2, $4, $6})); }
  | CIRCFILL exp ',' exp ',' exp comment     { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_CIRCFILL, {$2, $4, $6})); }
  | PAGE exp comment                         { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_PAGE, {$2})); }
  | PAGECOPY exp ',' exp ',' exp ',' exp ',' exp ',' exp comment { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_PAGECOPY, {$2, $4, $6, $8, $10, $12})); }
  | LOAD exp comment                         { $$ = wrap_statement(ctx, make_runtime_call(ctx, RC_LOAD, {$2})); }
  ;

options
  : OPTION C_STRINGS                         { ctx.opt.c_strings = 1; }
  | OPTION TALVEX_STRINGS                    { ctx.opt.c_strings = 0; }
  | OPTION C_COORDS                          { ctx.opt.c_coords = 1; }
  | OPTION TALVEX_COORDS                     { ctx.opt.c_coords = 0; }
  | OPTION SPRITES LITERAL_INT               { ctx.opt.sprites = decimal_value($3); }
  | OPTION D3SPRITES LITERAL_INT             { ctx.opt.d3sprites = decimal_value($3); }
  | OPTION D3ROOMS LITERAL_INT               { ctx.opt.d3rooms = decimal_value($3); }
  | OPTION SHOW ON                           { ctx.opt.show = 1; }
  | OPTION SHOW OFF                          { ctx.opt.show = 0; }
  | OPTION ESCAPE ON                         { ctx.opt.escape = 1; }
  | OPTION ESCAPE OFF                        { ctx.opt.escape = 0; }
  | OPTION HELP ON                           { ctx.opt.help = 1; }
  | OPTION HELP OFF                          { ctx.opt.help = 0; }
  | OPTION MULTITASK ON                      { ctx.opt.multitask = 1; }
  | OPTION MULTITASK OFF                     { ctx.opt.multitask = 0; }
  | OPTION MAIN OFF                          {}
  | OPTION MAIN ON                           {}
  ;

mode
  : READ                                     { $$ = 0; }
  | WRITE                                    { $$ = 1; }
  | APPEND                                   { $$ = 2; }
  | ARCHIVE                                  { $$ = 3; }
  ;

math_fn
  : SIN '(' exp ')'                          { $$ = make_math(ctx, "sin", $3, nullptr, DT_FIXED); }
  | SINH '(' exp ')'                         { $$ = make_math(ctx, "sinh", $3, nullptr, DT_FIXED); }
  | ASIN '(' exp ')'                         { $$ = make_math(ctx, "asin", $3, nullptr, DT_FIXED); }
  | ASINH '(' exp ')'                        { $$ = make_math(ctx, "asinh", $3, nullptr, DT_FIXED); }
  | ABS '(' exp ')'                          { $$ = make_math(ctx, "abs", $3, nullptr, DT_INT); }
  | DABS '(' exp ')'                         { $$ = make_math(ctx, "abs", $3, nullptr, DT_FIXED); }
  | INT '(' exp ')'                          { $$ = make_math(ctx, "int", $3, nullptr, DT_INT); }
  | COS '(' exp ')'                          { $$ = make_math(ctx, "cos", $3, nullptr, DT_FIXED); }
  | COSH '(' exp ')'                         { $$ = make_math(ctx, "cosh", $3, nullptr, DT_FIXED); }
  | ACOS '(' exp ')'                         { $$ = make_math(ctx, "acos", $3, nullptr, DT_FIXED); }
  | ACOSH '(' exp ')'                        { $$ = make_math(ctx, "acosh", $3, nullptr, DT_FIXED); }
  | TAN '(' exp ')'                          { $$ = make_math(ctx, "tan", $3, nullptr, DT_FIXED); }
  | ACTAN '(' exp ')'                        { $$ = make_math(ctx, "actan", $3, nullptr, DT_FIXED); }
  | ACTANH '(' exp ')'                       { $$ = make_math(ctx, "actanh", $3, nullptr, DT_FIXED); }
  | ATAN '(' exp ')'                         { $$ = make_math(ctx, "atan", $3, nullptr, DT_FIXED); }
  | ATANH '(' exp ')'                        { $$ = make_math(ctx, "atanh", $3, nullptr, DT_FIXED); }
  | SQRT '(' exp ')'                         { $$ = make_math(ctx, "sqrt", $3, nullptr, DT_FIXED); }
  | INV '(' exp ')'                          { $$ = make_math(ctx, "inv", $3, nullptr, DT_FIXED); }
  | EXP '(' exp ')'                          { $$ = make_math(ctx, "exp", $3, nullptr, DT_FIXED); }
  | LOG '(' exp ')'                          { $$ = make_math(ctx, "log", $3, nullptr, DT_FIXED); }
  | LOG10 '(' exp ')'                        { $$ = make_math(ctx, "log10", $3, nullptr, DT_FIXED); }
  | LOG2 '(' exp ')'                         { $$ = make_math(ctx, "log2", $3, nullptr, DT_FIXED); }
  | POW2 '(' exp ')'                         { $$ = make_math(ctx, "pow2", $3, nullptr, DT_FIXED); }
  | RND '(' exp ')'                          { $$ = make_math(ctx, "rnd", $3, nullptr, DT_INT); }
  | POW '(' exp ',' exp ')'                  { $$ = make_math(ctx, "pow", $3, $5, DT_FIXED); }
  | SQR_POW '(' exp ',' exp ')'              { $$ = make_math(ctx, "sqr_pow", $3, $5, DT_FIXED); }
  | KEY                                      { $$ = make_runtime_call(ctx, RC_KEY, {}); }
  | KEY '(' exp ')'                          { $$ = make_runtime_call(ctx, RC_KEY, {$3}); }
  | GETKEY                                   { $$ = make_runtime_call(ctx, RC_GETKEY, {}); }
  | CHAR '(' exp ')'                         { $$ = make_runtime_call(ctx, RC_CHAR, {$3}); }
  | GETCHAR                                  { $$ = make_runtime_call(ctx, RC_GETCHAR, {}); }
  | BEOF '(' exp ')'                         { $$ = make_runtime_call(ctx, RC_EOF, {$3}); }
  | COLLISION '(' exp ',' exp ')'            { $$ = make_runtime_call(ctx, RC_COLLISION, {$3, $5}); }
  | D3COLLISION '(' exp ',' exp ',' exp ')'  { $$ = make_runtime_call(ctx, RC_3DCOLLISION, {$3, $5, $7}); }
  | USERMENU '(' exp ',' exp ')'             { $$ = make_runtime_call(ctx, RC_USERMENU, {$3, $5}); }
  | TOCYID '(' exp ')'                       { $$ = make_runtime_call(ctx, RC_TOCYID, {$3}); }
  | TOUSER '(' exp ')'                       { $$ = make_runtime_call(ctx, RC_TOUSER, {$3}); }
  | DIALOG '(' exp ',' exp ')'               { $$ = make_runtime_call(ctx, RC_DIALOG, {$3, $5}); }
  | DIALOG '(' exp ',' exp ',' varterm ',' exp ')' { $$ = make_runtime_call(ctx, RC_DIALOG, {$3, $5, $7, $9}); }
  | NEXTFILE '(' varterm ')'                 { $$ = make_runtime_call(ctx, RC_NEXTFILE, {$3}); }
  | FILELIST '(' exp ',' exp ',' varterm ')' { $$ = make_runtime_call(ctx, RC_FILELIST, {$3, $5, $7}); }
  | EXISTS '(' exp ')'                       { $$ = make_runtime_call(ctx, RC_EXISTS, {$3}); }
  | LEN '(' exp ')'                          { $$ = make_runtime_call(ctx, RC_LEN, {$3}); }
  | STRINGWIDTH '(' exp ')'                  { $$ = make_math(ctx, "stringwidth", $3, nullptr, DT_INT); }
  | STRINGHEIGHT '(' exp ')'                 { $$ = make_math(ctx, "stringheight", $3, nullptr, DT_INT); }
  | WRAP '(' exp ',' exp ',' exp ',' exp ',' exp ',' exp ',' exp ')' { $$ = make_runtime_call(ctx, RC_WRAP, {$3, $5, $7, $9, $11, $13, $15}); }
  ;

list
  : exp                                      { $$ = $1; }
  | list ',' exp                             { $$ = append_to_list(ctx, $1, $3); }
  ;

label_list
  : varterm                                  { $$ = $1; }
  | label_list ',' varterm                   { $$ = append_to_list(ctx, $1, $3); }
  ;

param
  : varname AS datatype                      { $$ = make_param(ctx, $1, $3, 0, 0); }
  | varname '[' ']' AS datatype              { $$ = make_param(ctx, $1, $5, 1, 0); }
  | BY_REF varname AS datatype               { $$ = make_param(ctx, $2, $4, 0, 1); }
  | BY_VAL varname AS datatype               { $$ = make_param(ctx, $2, $4, 0, 0); }
  ;

paramlist
  : %empty                                   { $$ = nullptr; }
  | param                                    { $$ = $1; }
  | paramlist ',' param                      { $$ = append_to_list(ctx, $1, $3); }
  ;

comment
  : '\n'                                     {}
  | COMMENT                                  {}
  ;

assignment
  : term '=' exp                             { $$ = make_operator(ctx, $1, OP_ASSIGN, $3); }
  ;

subscript
  : '[' exp ']'                              { $$ = $2; }
  | '[' exp ',' exp ']'                      { $$ = append_to_list(ctx, $2, $4); }
  ;

function_call
  : varname '(' explist ')'                  { $$ = make_call(ctx, $1, $3); }
  ;

sub_call
  : varname '(' explist ')'                  { $$ = make_call(ctx, $1, $3); }
  | varname                                  { $$ = make_call(ctx, $1, nullptr); }
  ;

explist
  : %empty                                   { $$ = nullptr; }
  | exp                                      { $$ = $1; }
  | explist ',' exp                          { $$ = append_to_list(ctx, $1, $3); }
  ;

exp
  : term                                     { $$ = wrap_expression(ctx, $1); }
  | function_call                            { $$ = $1; }
  | exp '+' exp                              { $$ = make_operator(ctx, $1, OP_ADD, $3); }
  | exp '-' exp                              { $$ = make_operator(ctx, $1, OP_SUB, $3); }
  | exp '*' exp                              { $$ = make_operator(ctx, $1, OP_MUL, $3); }
  | exp '/' exp                              { $$ = make_operator(ctx, $1, OP_DIV, $3); }
  | exp MOD exp                              { $$ = make_operator(ctx, $1, OP_MOD, $3); }
  | exp '<' exp                              { $$ = make_operator(ctx, $1, OP_LT, $3); }
  | exp '>' exp                              { $$ = make_operator(ctx, $1, OP_GT, $3); }
  | exp GE exp                               { $$ = make_operator(ctx, $1, OP_GE, $3); }
  | exp LE exp                               { $$ = make_operator(ctx, $1, OP_LE, $3); }
  | exp NEQ exp                              { $$ = make_operator(ctx, $1, OP_NEQ, $3); }
  | exp AND exp                              { $$ = make_operator(ctx, $1, OP_AND, $3); }
  | exp OR exp                               { $$ = make_operator(ctx, $1, OP_OR, $3); }
  | exp '=' exp                              { $$ = make_operator(ctx, $1, OP_EQ, $3); }
  | NOT exp %prec NEG                        { $$ = make_operator(ctx, nullptr, OP_NOT, $2); }
  | '-' exp %prec NEG                        { $$ = make_operator(ctx, nullptr, OP_NEG, $2); }
  | '+' exp %prec NEG                        { $$ = make_operator(ctx, nullptr, OP_PLUS, $2); }
  | '(' exp ')'                              { $$ = make_operator(ctx, nullptr, OP_PAREN, $2); }
  ;

varterm
  : %empty                                   { $$ = make_reference(ctx, ""); }
  | VAR                                      { $$ = make_reference(ctx, varname(ctx, $1)); }
  ;

varname
  : VAR                                      { $$ = varname(ctx, $1); }
  ;

filename
  : FILENAME                                 { $$ = $1; }
  ;

lineno
  : LITERAL_INT                              { $$ = $1; }
  ;

defname
  : VAR                                      { $$ = upper_name($1); }
  ;

inline
  : INLINE                                   { $$ = $1; }
  ;

outline
  : OUTLINE                                  { $$ = $1; }
  ;

scalar
  : varname                                  { $$ = resolve_variable(ctx, make_reference(ctx, $1), nullptr); }
  | varname subscript                        { $$ = resolve_variable(ctx, make_reference(ctx, $1), $2); }
  ;

tscalar
  : varname                                  { $$ = make_reference(ctx, $1); }
  | varname subscript                        { bterm* t = make_reference(ctx, $1); t->add_child($2); $$ = t; }
  ;

type_scalar_var
  : tscalar                                  { $$ = $1; }
  | tscalar '.' type_scalar_var              { $1->add_child($3); $$ = $1; }
  ;

term
  : LITERAL_INT                              { $$ = make_literal(ctx, $1, DT_INT); }
  | LITERAL_LONG                             { $$ = make_literal(ctx, $1, DT_LONG); }
  | LITERAL_DOUBLE                           { $$ = make_literal(ctx, $1, DT_FIXED); }
  | LITERAL_STRING                           { $$ = make_string_literal(ctx, $1); }
  | LITERAL_CHAR                             { $$ = make_literal(ctx, $1, DT_CHAR); }
  | '#' defname                              { $$ = term_of(ctx, $2); }
  | math_fn                                  { $$ = $1; }
  | type_scalar_var                          { $$ = resolve_variable(ctx, static_cast<bterm*>($1), nullptr); }
  | scalar                                   { $$ = $1; }
  | WHITE                                    { $$ = term_of(ctx, "0"); }
  | LTGREY                                   { $$ = term_of(ctx, "1"); }
  | DKGREY                                   { $$ = term_of(ctx, "2"); }
  | BLACK                                    { $$ = term_of(ctx, "3"); }
  | FLIP_X                                   { $$ = term_of(ctx, "1"); }
  | FLIP_Y                                   { $$ = term_of(ctx, "2"); }
  | CAMERA                                   { $$ = term_of(ctx, "0"); }
  | KRN_TRUE                                 { $$ = term_of(ctx, "_true_"); }
  | KRN_FALSE                                { $$ = term_of(ctx, "_false_"); }
  | ERROR                                    { $$ = term_of(ctx, "error"); }
  | LEFT                                     { $$ = term_of(ctx, "ALIGN_LEFT"); }
  | CENTER                                   { $$ = term_of(ctx, "ALIGN_CENTER"); }
  | RIGHT                                    { $$ = term_of(ctx, "ALIGN_RIGHT"); }
  | CHAR                                     { $$ = term_of(ctx, "WRAP_CHAR"); }
  | WORD                                     { $$ = term_of(ctx, "WRAP_WORD"); }
  ;

datatype
  : CHAR                                     { $$ = DT_CHAR; }
  | INT                                      { $$ = DT_INT; }
  | DOUBLE                                   { $$ = DT_FIXED; }
  | LONG                                     { $$ = DT_LONG; }
  ;

%%

namespace bas2c {
namespace {

// Terminal names as parse errors spell them, in the grammar's order.
const char* const terminal_names[] = {
    "$", "error", "$undefined.", "LITERAL_CHAR", "LITERAL_INT", "LITERAL_LONG", "LITERAL_STRING", "LITERAL_DOUBLE",
        "VAR", "DIM", "CHAR", "INT", "LONG", "DOUBLE", "AS", "COMMENT",
        "FOR", "TO", "STEP", "NEXT", "EXIT", "IF", "THEN", "END",
        "ELSE", "ELSEIF", "PRINT", "SPRINT", "WHILE", "WEND", "FUNCTION", "SUB",
        "CALL", "WAIT", "INPUT", "INPUTXY", "LINE", "POINT", "INK", "PAPER",
        "CLS", "PRINTXY", "SIN", "SINH", "ASIN", "ASINH", "COS", "COSH",
        "ACOS", "ACOSH", "TAN", "ACTAN", "ACTANH", "ATAN", "ATANH", "SQRT",
        "EXP", "LOG", "LOG10", "LOG2", "POW2", "RND", "INV", "POW",
        "SQR_POW", "KEY", "BEOF", "OPEN", "READ", "WRITE", "APPEND", "CLOSE",
        "PUT", "GET", "AND", "OR", "NEQ", "BEEP", "BY_REF", "BY_VAL",
        "LE", "GE", "MID", "RIGHT", "INLINE", "OUTLINE", "FONT", "GOTO",
        "TYPE", "SPRITE", "MOVE", "REDRAW", "COLLISION", "MUSIC", "FOREGROUND", "BACKGROUND",
        "STOP", "PLAY", "FLIP_X", "FLIP_Y", "VIBRATE", "OPTION", "C_STRINGS", "TALVEX_STRINGS",
        "ON", "GOSUB", "ALL", "SHOW", "C_COORDS", "TALVEX_COORDS", "SPRITES", "D3SPRITES",
        "D3ROOMS", "WHITE", "LTGREY", "DKGREY", "BLACK", "SCORE", "MENU", "MENUXY",
        "ENDIF", "FILENAME", "KEYCLICK", "OFF", "PROGRAM", "NOT", "MOD", "ABS",
        "DABS", "ESCAPE", "HELP", "MULTITASK", "GETCHAR", "GETKEY", "SENDMESSAGE", "TOKENIZE",
        "USERMENU", "TOCYID", "TOUSER", "DIALOG", "D3ROOM", "D3SPRITE", "D3WALL", "D3COLLISION",
        "D3MOVE", "D3REDRAW", "D3RMOVE", "D3GET", "CAMERA", "KRN_TRUE", "KRN_FALSE", "ERROR",
        "SPRITE_GET", "FINDFILE", "REMOVE", "RENAME", "EXISTS", "NEXTFILE", "FILELIST", "MAIN",
        "RECT", "RECTFILL", "PAGE", "PAGECOPY", "LOAD", "LEN", "STRINGWIDTH", "STRINGHEIGHT",
        "WRAP", "LEFT", "CENTER", "WORD", "ARCHIVE", "CIRCLE", "CIRCFILL", "'\\n'",
        "'-'", "'+'", "'*'", "'/'", "'('", "')'", "'['", "']'",
        "'='", "NEG", "','", "'#'", "':'", "'<'", "'>'", "'.'"
};

static_assert(sizeof terminal_names / sizeof terminal_names[0] == YYNTOKENS,
              "one name per terminal");

int yylex(YYSTYPE* value, Context& ctx) {
  int token = ctx.scanner->next_token();
  value->text = nullptr;
  switch (token) {
    case T_LITERAL_CHAR: case T_LITERAL_INT: case T_LITERAL_LONG: case T_LITERAL_STRING:
    case T_LITERAL_DOUBLE: case T_VAR: case T_FILENAME: case T_INLINE: case T_OUTLINE:
      value->text = const_cast<char*>(ctx.copy(ctx.scanner->text()));
      break;
    default:
      break;
  }
  return token;
}

void yyerror(Context& ctx, const char* message) {
  // The only message left to yyerror is the stack limit.
  (void)message;
  parse_error(ctx, "parser stack overflow");
}

}  // namespace
}  // namespace bas2c

static int yyreport_syntax_error(const yypcontext_t* context, bas2c::Context& ctx) {
  yysymbol_kind_t expected[5];
  int count = yypcontext_expected_tokens(context, expected, 5);
  std::string message = "parse error";
  if (count >= 1 && count <= 4) {
    for (int i = 0; i < count; i++) {
      message += i == 0 ? ", expecting `" : " or `";
      message += bas2c::terminal_names[expected[i]];
      message += "'";
    }
  }
  bas2c::Failure failure{1, bas2c::parse_error_text(ctx, message.c_str())};
  // The error is at the end of the input because the last line is not ended.
  if (yypcontext_token(context) == YYSYMBOL_YYEOF && ctx.scanner->last_line_unended())
    failure.note = "bas2c: note: the last line of the input has no line end\n";
  throw failure;
}

namespace bas2c {

void parse(Context& ctx) { yyparse(ctx); }

}  // namespace bas2c
