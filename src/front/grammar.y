/* The grammar of the BASIC dialect: 272 rules in their fixed order. The
   actions only call the builders of front/ and pass their values on. */
%code requires {
#include "front/front.h"

/* Locations are plain records: the parser may move its stacks when they
   grow. */
#define YYLTYPE_IS_TRIVIAL 1

/* A symbol's location is where its first token begins. Each rule's start
   is also where the nodes its action makes begin. */
#define YYLLOC_DEFAULT(Current, Rhs, N)                   \
  do {                                                    \
    (Current) = (N) ? YYRHSLOC(Rhs, 1) : YYRHSLOC(Rhs, 0); \
    f.tree.stamp(Current);                                \
  } while (0)
}

%code {
#include <climits>
#include <cstdlib>

/* The parser's enlarged stacks come from the translation's arena: an error
   leaves the parser by an exception, and the arena releases them with
   everything else when the translation ends. */
#define YYSTACK_ALLOC(size) (f.ctx.arena.allocate(size))
#define YYSTACK_ALLOC_MAXIMUM YYSIZE_MAXIMUM

namespace bas2c {
namespace {

int yylex(YYSTYPE* value, YYLTYPE* location, Front& f);
void yyerror(YYLTYPE* location, Front& f, const char* message);

// What the explanation of a syntax error needs to know of the tokens read:
// the last two, and the name the line begins with.
void note_token(Front& f, int token, uint32_t name, uint32_t line) {
  f.previous_token = f.last_token;
  f.last_token = token;
  if (line != f.line_of_last_token) {
    f.line_head = token == T_VAR ? name : 0;
    f.line_head_token = token;
  }
  f.line_of_last_token = line;
}

int decimal_value(std::string_view text) {
  long v = strtol(std::string(text).c_str(), nullptr, 10);
  return v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

// A copy of the text of the token just read: its rule is reduced before
// the scanner reads another text-bearing token.
TextRef token_text(Front& f) { return f.tree.text(f.scanner->text()); }

// The parameters of one head are made one after another. A list that
// begins with an empty item is not valid source.
ParamRange append_param(Front& f, ParamRange list, uint32_t param) {
  if (!list.count) fail(f, M_PARSE_ERROR, "");
  (void)param;
  return {list.first, list.count + 1};
}

}  // namespace
}  // namespace bas2c

using namespace bas2c;
}

%define api.pure full
%define api.location.type {bas2c::Position}
%locations
%define api.token.prefix {T_}
%define parse.error custom
%parse-param {bas2c::Front& f}
%lex-param {bas2c::Front& f}

%union {
  bas2c::NodeRef node;       /* a node */
  uint32_t name;             /* an interned name */
  bas2c::TextRef text;       /* a copy of a token's text */
  int num;                   /* a datatype or a file mode */
  uint32_t param;            /* a parameter */
  bas2c::ParamRange params;  /* the parameters of a head */
}

/* Conflicts: 389 shift/reduce, 54 reduce/reduce.
   Every conflict of the grammar is resolved as the dialect defines; the
   build reads the counts from the line above and fails when Bison finds
   others (cmake/grammar.cmake). The shift/reduce conflicts are resolved by
   shifting: 136 of the empty statement at the start of a line and 133 of
   the one-line IF's empty statement (every token that can begin a
   statement is shifted); 120 of the relational operators, which have no
   precedence: 55 where one follows another operator, which then waits for
   the comparison, and 65 where an operator follows a comparison, which
   takes everything after it as its right operand. The reduce/reduce
   conflicts are resolved for the rule written first: 53 where a name (with
   or without a subscript) is a scalar unless "." follows, and 1 where
   PRINT #name, is a PRINT to a file. */
%token LITERAL_CHAR LITERAL_INT LITERAL_LONG LITERAL_STRING LITERAL_DOUBLE
%token <name> VAR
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
%token INLINE OUTLINE
%token FONT GOTO TYPE SPRITE MOVE REDRAW COLLISION MUSIC
%token FOREGROUND BACKGROUND STOP PLAY FLIP_X FLIP_Y VIBRATE OPTION
%token C_STRINGS TALVEX_STRINGS ON GOSUB ALL SHOW C_COORDS TALVEX_COORDS
%token SPRITES D3SPRITES D3ROOMS WHITE LTGREY DKGREY BLACK SCORE
%token MENU MENUXY ENDIF
%token FILENAME
%token KEYCLICK OFF PROGRAM NOT MOD ABS DABS ESCAPE
%token HELP MULTITASK GETCHAR GETKEY SENDMESSAGE TOKENIZE USERMENU TOCYID
%token TOUSER DIALOG D3ROOM D3SPRITE D3WALL D3COLLISION D3MOVE D3REDRAW
%token D3RMOVE D3GET CAMERA KRN_TRUE KRN_FALSE ERROR SPRITE_GET FINDFILE
%token REMOVE RENAME EXISTS NEXTFILE FILELIST MAIN RECT RECTFILL
%token PAGE PAGECOPY LOAD LEN STRINGWIDTH STRINGHEIGHT WRAP LEFT
%token CENTER WORD ARCHIVE CIRCLE CIRCFILL '\n' '-' '+'
/* The tokens of keywords that the lines above do not declare, from the
   keyword table (src/front/keywords.def): a new keyword needs no line
   here. (Messages list expected tokens in the order they are declared.) */
%token @KEYWORD_TOKENS@
%token '*' '/' '(' ')' '[' ']' '=' NEG
%token ',' '#' ':' '<' '>' '.'

%left '+' '-'
%left '*' '/' MOD
%left AND OR
%left '='
%precedence NEG

%type <node> statement assignment subscript function_call sub_call
%type <node> math_fn list label_list explist exp
%type <param> param
%type <node> varterm scalar tscalar type_scalar_var term defname
%type <name> varname
%type <text> filename lineno inline outline
%type <params> paramlist
%type <num> datatype mode

%%

input
  : %empty                                   {}
  | input statement                          { place_statement(f, $2); }
  | input comment                            {}
  | input options comment                    {}
  | input filename lineno comment            { apply_line_marker(f.ctx, f.tree.text_of($2, f.ctx.names), f.tree.text_of($3, f.ctx.names)); }
  ;

statement
  : %empty                                   { $$ = 0; }
  | DIM varname AS datatype comment          { declare_variable(f, $2, $4, 0, 0); $$ = 0; }
  | DIM varname AS varname comment           { declare_variable(f, $2, DT_STRUCT, 0, $4); $$ = 0; }
  | DIM varname subscript AS datatype comment { declare_variable(f, $2, $5, $3, 0); $$ = 0; }
  | DIM varname subscript AS varname comment { declare_variable(f, $2, DT_STRUCT, $3, $5); $$ = 0; }
  | CALL sub_call comment                    { $$ = wrap_statement(f, $2); }
  | sub_call comment                         { $$ = wrap_statement(f, $1); }
  | assignment comment                       { $$ = wrap_statement(f, $1); }
  | FOR varname '=' exp TO exp comment       { make_for(f, $2, $4, $6, 0); $$ = 0; }
  | FOR varname '=' exp TO exp STEP exp comment { make_for(f, $2, $4, $6, $8); $$ = 0; }
  | NEXT comment                             { $$ = end_block(f, K_FOR); }
  | EXIT FOR comment                         { $$ = make_exit_for(f); }
  | IF exp THEN comment                      { make_block_if(f, $2); $$ = 0; }
  | IF exp THEN statement                    { $$ = wrap_statement(f, make_line_if(f, $2, $4)); }
  | ELSE comment                             { make_else(f); $$ = 0; }
  | ELSEIF exp THEN comment                  { make_elseif(f, $2); $$ = 0; }
  | END IF comment                           { $$ = end_if(f); }
  | ENDIF comment                            { $$ = end_if(f); }
  | TOKENIZE exp ',' exp ',' list comment    { $$ = wrap_statement(f, make_runtime_call(f, RC_TOKENIZE, {$2, $4, $6})); }
  | SPRINT scalar ',' list comment           { $$ = wrap_statement(f, make_sprint(f, $2, $4)); }
  | PRINT list comment                       { $$ = wrap_statement(f, make_print(f, $2)); }
  | PRINT comment                            { $$ = wrap_statement(f, make_print(f, 0)); }
  | PRINT '#' term ',' list comment          { $$ = wrap_statement(f, make_printno(f, $3, $5)); }
  | PRINTXY exp ',' exp ',' list comment     { $$ = wrap_statement(f, make_printxy(f, $2, $4, $6)); }
  | WHILE exp comment                        { make_while(f, $2); $$ = 0; }
  | WEND comment                             { $$ = end_block(f, K_WHILE); }
  | EXIT WHILE comment                       { $$ = make_exit_while(f); }
  | FUNCTION varname '(' paramlist ')' AS datatype comment { define_procedure(f, $2, $4, $7); $$ = 0; }
  | FUNCTION varname AS datatype comment     { define_procedure(f, $2, {0, 0}, $4); $$ = 0; }
  | EXIT FUNCTION comment                    { $$ = make_exit_function(f); }
  | END FUNCTION comment                     { $$ = end_procedure(f); }
  | SUB varname '(' paramlist ')' comment    { define_procedure(f, $2, $4, DT_VOID); $$ = 0; }
  | SUB varname comment                      { define_procedure(f, $2, {0, 0}, DT_VOID); $$ = 0; }
  | EXIT SUB comment                         { $$ = make_exit_function(f); }
  | END SUB comment                          { $$ = end_procedure(f); }
  | WAIT exp comment                         { $$ = wrap_statement(f, make_runtime_call(f, RC_WAIT, {$2})); }
  | LINE exp ',' exp ',' exp ',' exp comment { $$ = wrap_statement(f, make_runtime_call(f, RC_LINE, {$2, $4, $6, $8})); }
  | POINT exp ',' exp comment                { $$ = wrap_statement(f, make_runtime_call(f, RC_POINT, {$2, $4})); }
  | CLS comment                              { $$ = wrap_statement(f, make_runtime_call(f, RC_CLS, {})); }
  | INK exp comment                          { $$ = wrap_statement(f, make_runtime_call(f, RC_INK, {$2})); }
  | BEEP exp comment                         { $$ = wrap_statement(f, make_runtime_call(f, RC_BEEP, {$2})); }
  | PAPER exp comment                        { $$ = wrap_statement(f, make_runtime_call(f, RC_PAPER, {$2})); }
  | INPUT scalar comment                     { $$ = wrap_statement(f, make_input(f, 0, $2)); }
  | INPUT exp ',' scalar comment             { $$ = wrap_statement(f, make_input(f, $2, $4)); }
  | INPUTXY exp ',' exp ',' exp ',' scalar comment { $$ = wrap_statement(f, make_inputxy(f, $2, $4, $6, $8)); }
  | INPUTXY exp ',' exp ',' scalar comment   { $$ = wrap_statement(f, make_inputxy(f, $2, $4, 0, $6)); }
  | OPEN exp FOR mode AS exp comment         { $$ = wrap_statement(f, make_open(f, $2, $4, $6)); }
  | OPEN exp AS exp comment                  { $$ = wrap_statement(f, make_open(f, $2, 0, $4)); }
  | CLOSE exp comment                        { $$ = wrap_statement(f, make_runtime_call(f, RC_CLOSE, {$2})); }
  | CLOSE comment                            { $$ = wrap_statement(f, make_runtime_call(f, RC_CLOSE, {})); }
  | FINDFILE exp comment                     { $$ = wrap_statement(f, make_runtime_call(f, RC_FINDFILE, {$2})); }
  | RENAME exp ',' exp comment               { $$ = wrap_statement(f, make_runtime_call(f, RC_RENAME, {$2, $4})); }
  | REMOVE exp comment                       { $$ = wrap_statement(f, make_runtime_call(f, RC_REMOVE, {$2})); }
  | PUT exp ',' exp ',' scalar comment       { $$ = wrap_statement(f, make_put(f, $2, $4, $6)); }
  | PUT exp ',' ',' scalar comment           { $$ = wrap_statement(f, make_put(f, $2, 0, $5)); }
  | PUT exp ',' exp comment                  { $$ = wrap_statement(f, make_put(f, $2, $4, 0)); }
  | GET exp ',' exp ',' scalar comment       { $$ = wrap_statement(f, make_get(f, $2, $4, $6)); }
  | GET exp ',' ',' scalar comment           { $$ = wrap_statement(f, make_get(f, $2, 0, $5)); }
  | GET exp ',' exp comment                  { $$ = wrap_statement(f, make_get(f, $2, $4, 0)); }
  | MID scalar ',' exp ',' exp comment       { $$ = wrap_statement(f, make_runtime_call(f, RC_MID, {$2, $4, $6})); }
  | MID scalar ',' exp ',' exp ',' exp comment { $$ = wrap_statement(f, make_runtime_call(f, RC_MID, {$2, $4, $6, $8})); }
  | RIGHT scalar ',' exp ',' exp comment     { $$ = wrap_statement(f, make_runtime_call(f, RC_RIGHT, {$2, $4, $6})); }
  | inline                                   { $$ = make_inline(f, $1); }
  | outline                                  { $$ = make_outline(f, $1); }
  | FONT exp comment                         { $$ = wrap_statement(f, make_runtime_call(f, RC_FONT, {$2})); }
  | GOTO varname comment                     { $$ = wrap_statement(f, make_goto(f, $2)); }
  | varname ':' comment                      { $$ = make_label(f, $1); }
  | TYPE varname comment                     { push_block(f, make_type(f, $2), K_TYPE); $$ = 0; }
  | varname AS datatype comment              { declare_member(f, $1, 0, $3, 0); $$ = 0; }
  | varname subscript AS datatype comment    { declare_member(f, $1, $2, $4, 0); $$ = 0; }
  | varname AS varname comment               { declare_member(f, $1, 0, DT_STRUCT, $3); $$ = 0; }
  | varname subscript AS varname comment     { declare_member(f, $1, $2, DT_STRUCT, $4); $$ = 0; }
  | END TYPE comment                         { $$ = end_type(f); }
  | D3ROOM exp comment                       { $$ = wrap_statement(f, make_runtime_call(f, RC_D3ROOM, {$2})); }
  | D3SPRITE exp ',' exp comment             { $$ = wrap_statement(f, make_runtime_call(f, RC_D3SPRITE, {$2, $4})); }
  | D3REDRAW comment                         { $$ = wrap_statement(f, make_runtime_call(f, RC_D3REDRAW, {})); }
  | D3REDRAW exp comment                     { $$ = wrap_statement(f, make_runtime_call(f, RC_D3REDRAW, {$2})); }
  | D3WALL exp ',' exp ',' exp ',' exp ',' exp comment { $$ = wrap_statement(f, make_runtime_call(f, RC_D3WALL, {$2, $4, $6, $8, $10})); }
  | D3MOVE exp ',' exp ',' exp ',' exp comment { $$ = wrap_statement(f, make_runtime_call(f, RC_D3MOVE, {$2, $4, $6, $8})); }
  | D3RMOVE exp ',' exp ',' exp ',' exp comment { $$ = wrap_statement(f, make_runtime_call(f, RC_D3RMOVE, {$2, $4, $6, $8})); }
  | D3GET exp ',' varname ',' varname ',' varname comment { $$ = wrap_statement(f, make_3dget(f, $2, $4, $6, $8)); }
  | SPRITE exp comment                       { $$ = wrap_statement(f, make_runtime_call(f, RC_SPRITE, {$2})); }
  | SPRITE exp ',' exp comment               { $$ = wrap_statement(f, make_runtime_call(f, RC_SPRITE, {$2, $4})); }
  | SPRITE_GET exp ',' scalar ',' scalar ',' scalar ',' scalar ',' scalar ',' scalar comment { $$ = wrap_statement(f, make_sprite_get(f, {$2, $4, $6, $8, $10, $12, $14})); }
  | MOVE exp ',' exp ',' exp comment         { $$ = wrap_statement(f, make_runtime_call(f, RC_MOVE, {$2, $4, $6})); }
  | MOVE exp ',' exp ',' exp ',' exp comment { $$ = wrap_statement(f, make_runtime_call(f, RC_MOVE, {$2, $4, $6, $8})); }
  | MOVE exp ',' exp ',' exp ',' exp ',' exp comment { $$ = wrap_statement(f, make_runtime_call(f, RC_MOVE, {$2, $4, $6, $8, $10})); }
  | REDRAW comment                           { $$ = wrap_statement(f, make_runtime_call(f, RC_REDRAW, {})); }
  | REDRAW exp comment                       { $$ = wrap_statement(f, make_runtime_call(f, RC_REDRAW, {$2})); }
  | REDRAW ALL comment                       { $$ = wrap_statement(f, make_runtime_call(f, RC_REDRAW, {})); }
  | REDRAW SHOW comment                      { $$ = wrap_statement(f, make_runtime_call(f, RC_REDRAW, {make_constant(f, "-2")})); }
  | MUSIC BACKGROUND comment                 { $$ = wrap_statement(f, make_music(f, 0, 0, 0)); }
  | MUSIC FOREGROUND comment                 { $$ = wrap_statement(f, make_music(f, 0, 1, 0)); }
  | MUSIC BACKGROUND ',' exp comment         { $$ = wrap_statement(f, make_music(f, 0, 0, $4)); }
  | MUSIC FOREGROUND ',' exp comment         { $$ = wrap_statement(f, make_music(f, 0, 1, $4)); }
  | MUSIC BACKGROUND ',' STOP comment        { $$ = wrap_statement(f, make_music(f, 2, 0, 0)); }
  | MUSIC FOREGROUND ',' STOP comment        { $$ = wrap_statement(f, make_music(f, 2, 1, 0)); }
  | MUSIC BACKGROUND ',' PLAY comment        { $$ = wrap_statement(f, make_music(f, 1, 0, 0)); }
  | MUSIC FOREGROUND ',' PLAY comment        { $$ = wrap_statement(f, make_music(f, 1, 1, 0)); }
  | VIBRATE exp comment                      { $$ = wrap_statement(f, make_runtime_call(f, RC_VIBRATE, {$2})); }
  | ON exp GOTO label_list comment           { $$ = wrap_statement(f, make_on_goto(f, $2, $4)); }
  | ON exp GOSUB list comment                { $$ = wrap_statement(f, make_on_gosub(f, $2, $4)); }
  | SCORE exp comment                        { $$ = wrap_statement(f, make_runtime_call(f, RC_SCORE_UPDATE, {$2})); }
  | SCORE comment                            { $$ = wrap_statement(f, make_runtime_call(f, RC_SCORE_SHOW, {})); }
  | MENU varname ',' list comment            { $$ = wrap_statement(f, make_menu(f, $2, $4)); }
  | MENUXY exp ',' exp ',' varname ',' list comment { $$ = wrap_statement(f, make_menuxy(f, $2, $4, $6, $8)); }
  | KEYCLICK ON                              { $$ = wrap_statement(f, make_keyclick(f, 1)); }
  | KEYCLICK OFF                             { $$ = wrap_statement(f, make_keyclick(f, 0)); }
  | EXIT PROGRAM                             { $$ = wrap_statement(f, make_exit_program(f)); }
  | SENDMESSAGE exp ',' exp ',' exp ',' exp comment { $$ = wrap_statement(f, make_runtime_call(f, RC_SENDMESSAGE, {$2, $4, $6, $8})); }
  | RECT exp ',' exp ',' exp ',' exp comment { $$ = wrap_statement(f, make_runtime_call(f, RC_RECT, {$2, $4, $6, $8})); }
  | RECTFILL exp ',' exp ',' exp ',' exp comment { $$ = wrap_statement(f, make_runtime_call(f, RC_RECTFILL, {$2, $4, $6, $8})); }
  | CIRCLE exp ',' exp ',' exp comment       { $$ = wrap_statement(f, make_runtime_call(f, RC_CIRCLE, {$2, $4, $6})); }
  | CIRCFILL exp ',' exp ',' exp comment     { $$ = wrap_statement(f, make_runtime_call(f, RC_CIRCFILL, {$2, $4, $6})); }
  | PAGE exp comment                         { $$ = wrap_statement(f, make_runtime_call(f, RC_PAGE, {$2})); }
  | PAGECOPY exp ',' exp ',' exp ',' exp ',' exp ',' exp comment { $$ = wrap_statement(f, make_runtime_call(f, RC_PAGECOPY, {$2, $4, $6, $8, $10, $12})); }
  | LOAD exp comment                         { $$ = wrap_statement(f, make_runtime_call(f, RC_LOAD, {$2})); }
  ;

options
  : OPTION C_STRINGS                         { f.ctx.opt.c_strings = 1; }
  | OPTION TALVEX_STRINGS                    { f.ctx.opt.c_strings = 0; }
  | OPTION C_COORDS                          { f.ctx.opt.c_coords = 1; }
  | OPTION TALVEX_COORDS                     { f.ctx.opt.c_coords = 0; }
  | OPTION SPRITES LITERAL_INT               { f.ctx.opt.sprites = decimal_value(f.scanner->text()); }
  | OPTION D3SPRITES LITERAL_INT             { f.ctx.opt.d3sprites = decimal_value(f.scanner->text()); }
  | OPTION D3ROOMS LITERAL_INT               { f.ctx.opt.d3rooms = decimal_value(f.scanner->text()); }
  | OPTION SHOW ON                           { f.ctx.opt.show = 1; }
  | OPTION SHOW OFF                          { f.ctx.opt.show = 0; }
  | OPTION ESCAPE ON                         { f.ctx.opt.escape = 1; }
  | OPTION ESCAPE OFF                        { f.ctx.opt.escape = 0; }
  | OPTION HELP ON                           { f.ctx.opt.help = 1; }
  | OPTION HELP OFF                          { f.ctx.opt.help = 0; }
  | OPTION MULTITASK ON                      { f.ctx.opt.multitask = 1; }
  | OPTION MULTITASK OFF                     { f.ctx.opt.multitask = 0; }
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
  : SIN '(' exp ')'                          { $$ = make_math(f, M_SIN, $3, 0); }
  | SINH '(' exp ')'                         { $$ = make_math(f, M_SINH, $3, 0); }
  | ASIN '(' exp ')'                         { $$ = make_math(f, M_ASIN, $3, 0); }
  | ASINH '(' exp ')'                        { $$ = make_math(f, M_ASINH, $3, 0); }
  | ABS '(' exp ')'                          { $$ = make_math(f, M_ABS, $3, 0); }
  | DABS '(' exp ')'                         { $$ = make_math(f, M_DABS, $3, 0); }
  | INT '(' exp ')'                          { $$ = make_math(f, M_INT, $3, 0); }
  | COS '(' exp ')'                          { $$ = make_math(f, M_COS, $3, 0); }
  | COSH '(' exp ')'                         { $$ = make_math(f, M_COSH, $3, 0); }
  | ACOS '(' exp ')'                         { $$ = make_math(f, M_ACOS, $3, 0); }
  | ACOSH '(' exp ')'                        { $$ = make_math(f, M_ACOSH, $3, 0); }
  | TAN '(' exp ')'                          { $$ = make_math(f, M_TAN, $3, 0); }
  | ACTAN '(' exp ')'                        { $$ = make_math(f, M_ACTAN, $3, 0); }
  | ACTANH '(' exp ')'                       { $$ = make_math(f, M_ACTANH, $3, 0); }
  | ATAN '(' exp ')'                         { $$ = make_math(f, M_ATAN, $3, 0); }
  | ATANH '(' exp ')'                        { $$ = make_math(f, M_ATANH, $3, 0); }
  | SQRT '(' exp ')'                         { $$ = make_math(f, M_SQRT, $3, 0); }
  | INV '(' exp ')'                          { $$ = make_math(f, M_INV, $3, 0); }
  | EXP '(' exp ')'                          { $$ = make_math(f, M_EXP, $3, 0); }
  | LOG '(' exp ')'                          { $$ = make_math(f, M_LOG, $3, 0); }
  | LOG10 '(' exp ')'                        { $$ = make_math(f, M_LOG10, $3, 0); }
  | LOG2 '(' exp ')'                         { $$ = make_math(f, M_LOG2, $3, 0); }
  | POW2 '(' exp ')'                         { $$ = make_math(f, M_POW2, $3, 0); }
  | RND '(' exp ')'                          { $$ = make_math(f, M_RND, $3, 0); }
  | POW '(' exp ',' exp ')'                  { $$ = make_math(f, M_POW, $3, $5); }
  | SQR_POW '(' exp ',' exp ')'              { $$ = make_math(f, M_SQR_POW, $3, $5); }
  | KEY                                      { $$ = make_runtime_call(f, RC_KEY, {}); }
  | KEY '(' exp ')'                          { $$ = make_runtime_call(f, RC_KEY, {$3}); }
  | GETKEY                                   { $$ = make_runtime_call(f, RC_GETKEY, {}); }
  | CHAR '(' exp ')'                         { $$ = make_runtime_call(f, RC_CHAR, {$3}); }
  | GETCHAR                                  { $$ = make_runtime_call(f, RC_GETCHAR, {}); }
  | BEOF '(' exp ')'                         { $$ = make_runtime_call(f, RC_EOF, {$3}); }
  | COLLISION '(' exp ',' exp ')'            { $$ = make_runtime_call(f, RC_COLLISION, {$3, $5}); }
  | D3COLLISION '(' exp ',' exp ',' exp ')'  { $$ = make_runtime_call(f, RC_D3COLLISION, {$3, $5, $7}); }
  | USERMENU '(' exp ',' exp ')'             { $$ = make_runtime_call(f, RC_USERMENU, {$3, $5}); }
  | TOCYID '(' exp ')'                       { $$ = make_runtime_call(f, RC_TOCYID, {$3}); }
  | TOUSER '(' exp ')'                       { $$ = make_runtime_call(f, RC_TOUSER, {$3}); }
  | DIALOG '(' exp ',' exp ')'               { $$ = make_runtime_call(f, RC_DIALOG, {$3, $5}); }
  | DIALOG '(' exp ',' exp ',' varterm ',' exp ')' { $$ = make_runtime_call(f, RC_DIALOG, {$3, $5, $7, $9}); }
  | NEXTFILE '(' varterm ')'                 { $$ = make_runtime_call(f, RC_NEXTFILE, {$3}); }
  | FILELIST '(' exp ',' exp ',' varterm ')' { $$ = make_runtime_call(f, RC_FILELIST, {$3, $5, $7}); }
  | EXISTS '(' exp ')'                       { $$ = make_runtime_call(f, RC_EXISTS, {$3}); }
  | LEN '(' exp ')'                          { $$ = make_runtime_call(f, RC_LEN, {$3}); }
  | STRINGWIDTH '(' exp ')'                  { $$ = make_math(f, M_STRINGWIDTH, $3, 0); }
  | STRINGHEIGHT '(' exp ')'                 { $$ = make_math(f, M_STRINGHEIGHT, $3, 0); }
  | WRAP '(' exp ',' exp ',' exp ',' exp ',' exp ',' exp ',' exp ')' { $$ = make_runtime_call(f, RC_WRAP, {$3, $5, $7, $9, $11, $13, $15}); }
  ;

list
  : exp                                      { $$ = $1; }
  | list ',' exp                             { $$ = append_to_list(f, $1, $3); }
  ;

label_list
  : varterm                                  { $$ = $1; }
  | label_list ',' varterm                   { $$ = append_to_list(f, $1, $3); }
  ;

param
  : varname AS datatype                      { $$ = make_param(f, $1, $3, 0, 0); }
  | varname '[' ']' AS datatype              { $$ = make_param(f, $1, $5, 1, 0); }
  | BY_REF varname AS datatype               { $$ = make_param(f, $2, $4, 0, 1); }
  | BY_VAL varname AS datatype               { $$ = make_param(f, $2, $4, 0, 0); }
  ;

paramlist
  : %empty                                   { $$ = {0, 0}; }
  | param                                    { $$ = {$1, 1}; }
  | paramlist ',' param                      { $$ = append_param(f, $1, $3); }
  ;

comment
  : '\n'                                     {}
  | COMMENT                                  {}
  ;

assignment
  : term '=' exp                             { $$ = make_operator(f, $1, OP_ASSIGN, $3); }
  ;

subscript
  : '[' exp ']'                              { $$ = $2; }
  | '[' exp ',' exp ']'                      { $$ = append_to_list(f, $2, $4); }
  ;

function_call
  : varname '(' explist ')'                  { $$ = make_call(f, $1, $3); }
  ;

sub_call
  : varname '(' explist ')'                  { $$ = make_call(f, $1, $3); }
  | varname                                  { $$ = make_call(f, $1, 0); }
  ;

explist
  : %empty                                   { $$ = 0; }
  | exp                                      { $$ = $1; }
  | explist ',' exp                          { $$ = append_to_list(f, $1, $3); }
  ;

exp
  : term                                     { $$ = $1; }
  | function_call                            { $$ = $1; }
  | exp '+' exp                              { $$ = make_operator(f, $1, OP_ADD, $3); }
  | exp '-' exp                              { $$ = make_operator(f, $1, OP_SUB, $3); }
  | exp '*' exp                              { $$ = make_operator(f, $1, OP_MUL, $3); }
  | exp '/' exp                              { $$ = make_operator(f, $1, OP_DIV, $3); }
  | exp MOD exp                              { $$ = make_operator(f, $1, OP_MOD, $3); }
  | exp '<' exp                              { $$ = make_operator(f, $1, OP_LT, $3); }
  | exp '>' exp                              { $$ = make_operator(f, $1, OP_GT, $3); }
  | exp GE exp                               { $$ = make_operator(f, $1, OP_GE, $3); }
  | exp LE exp                               { $$ = make_operator(f, $1, OP_LE, $3); }
  | exp NEQ exp                              { $$ = make_operator(f, $1, OP_NEQ, $3); }
  | exp AND exp                              { $$ = make_operator(f, $1, OP_AND, $3); }
  | exp OR exp                               { $$ = make_operator(f, $1, OP_OR, $3); }
  | exp '=' exp                              { $$ = make_operator(f, $1, OP_EQ, $3); }
  | NOT exp %prec NEG                        { $$ = make_operator(f, 0, OP_NOT, $2); }
  | '-' exp %prec NEG                        { $$ = make_operator(f, 0, OP_NEG, $2); }
  | '+' exp %prec NEG                        { $$ = make_operator(f, 0, OP_PLUS, $2); }
  | '(' exp ')'                              { $$ = make_operator(f, 0, OP_PAREN, $2); }
  ;

varterm
  : %empty                                   { $$ = make_reference(f, f.ctx.names.intern("")); }
  | VAR                                      { $$ = make_reference(f, $1); }
  ;

varname
  : VAR                                      { $$ = $1; }
  ;

filename
  : FILENAME                                 { $$ = token_text(f); }
  ;

lineno
  : LITERAL_INT                              { $$ = token_text(f); }
  ;

defname
  : VAR                                      { $$ = make_runtime_constant(f, $1); }
  ;

inline
  : INLINE                                   { $$ = token_text(f); }
  ;

outline
  : OUTLINE                                  { $$ = token_text(f); }
  ;

scalar
  : varname                                  { $$ = resolve_variable(f, make_reference(f, $1), 0); }
  | varname subscript                        { $$ = resolve_variable(f, make_reference(f, $1), $2); }
  ;

tscalar
  : varname                                  { $$ = make_reference(f, $1); }
  | varname subscript                        { $$ = make_subscripted_reference(f, $1, $2); }
  ;

type_scalar_var
  : tscalar                                  { $$ = $1; }
  | tscalar '.' type_scalar_var              { $$ = add_member_reference(f, $1, $3); }
  ;

term
  : LITERAL_INT                              { $$ = make_literal(f, token_text(f), DT_INT); }
  | LITERAL_LONG                             { $$ = make_literal(f, token_text(f), DT_LONG); }
  | LITERAL_DOUBLE                           { $$ = make_literal(f, token_text(f), DT_FIXED); }
  | LITERAL_STRING                           { $$ = make_string_literal(f, f.scanner->text()); }
  | LITERAL_CHAR                             { $$ = make_literal(f, token_text(f), DT_CHAR); }
  | '#' defname                              { $$ = $2; }
  | math_fn                                  { $$ = $1; }
  | type_scalar_var                          { $$ = resolve_variable(f, $1, 0); }
  | scalar                                   { $$ = $1; }
  | WHITE                                    { $$ = make_constant(f, "0"); }
  | LTGREY                                   { $$ = make_constant(f, "1"); }
  | DKGREY                                   { $$ = make_constant(f, "2"); }
  | BLACK                                    { $$ = make_constant(f, "3"); }
  | FLIP_X                                   { $$ = make_constant(f, "1"); }
  | FLIP_Y                                   { $$ = make_constant(f, "2"); }
  | CAMERA                                   { $$ = make_constant(f, "0"); }
  | KRN_TRUE                                 { $$ = make_constant(f, "_true_"); }
  | KRN_FALSE                                { $$ = make_constant(f, "_false_"); }
  | ERROR                                    { $$ = make_constant(f, "error"); }
  | LEFT                                     { $$ = make_constant(f, "ALIGN_LEFT"); }
  | CENTER                                   { $$ = make_constant(f, "ALIGN_CENTER"); }
  | RIGHT                                    { $$ = make_constant(f, "ALIGN_RIGHT"); }
  | CHAR                                     { $$ = make_constant(f, "WRAP_CHAR"); }
  | WORD                                     { $$ = make_constant(f, "WRAP_WORD"); }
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

// A terminal's name as a parse error spells it: the grammar's own, but for
// the end of the input and an unknown token.
std::string_view spelling(yysymbol_kind_t kind) {
  if (kind == YYSYMBOL_YYEOF) return "$";
  if (kind == YYSYMBOL_YYUNDEF) return "$undefined.";
  return yysymbol_name(kind);
}

int yylex(YYSTYPE* value, YYLTYPE* location, Front& f) {
  int token = f.scanner->next_token();
  *location = f.scanner->token_position();
  if (token == T_VAR) value->name = f.scanner->name_id();
  note_token(f, token, token == T_VAR ? value->name : 0, location->line);
  if (f.listener) f.listener->token(token, token == T_VAR ? value->name : 0, *location);
  return token;
}

void yyerror(YYLTYPE* location, Front& f, const char* message) {
  (void)location;
  // The only message left to yyerror is the stack limit.
  (void)message;
  fail(f, M_PARSER_STACK_OVERFLOW);
}

}  // namespace
}  // namespace bas2c

static int yyreport_syntax_error(const yypcontext_t* context, bas2c::Front& f) {
  yysymbol_kind_t expected[5];
  int count = yypcontext_expected_tokens(context, expected, 5);
  std::string expecting;
  bas2c::SyntaxError error{f.last_token, f.previous_token, *yypcontext_location(context), {}};
  if (count >= 1 && count <= 4) {
    for (int i = 0; i < count; i++) {
      expecting += i == 0 ? ", expecting `" : " or `";
      expecting += bas2c::spelling(expected[i]);
      expecting += "'";
    }
  }
  // For people, every token that could stand there.
  yysymbol_kind_t all[YYNTOKENS];
  int total = yypcontext_expected_tokens(context, all, YYNTOKENS);
  for (int i = 0; i < total; i++) error.expected.push_back(bas2c::terminal_token(all[i]));
  try {
    fail(f, bas2c::M_PARSE_ERROR, expecting.c_str());
  } catch (bas2c::Failure& failure) {
    explain_syntax_error(f, error, failure);
    // The error is at the end of the input because the last line is not ended.
    if (yypcontext_token(context) == YYSYMBOL_YYEOF && f.scanner->last_line_unended())
      failure.note = "bas2c: note: the last line of the input has no line end\n";
    throw;
  }
}

namespace bas2c {

void parse(Front& f) { yyparse(f); }

int terminal_count() { return YYNTOKENS; }

std::string_view terminal_name(int symbol) { return spelling(static_cast<yysymbol_kind_t>(symbol)); }

int terminal_token(int symbol) {
  for (int token = 0; token <= YYMAXUTOK; token++)
    if (YYTRANSLATE(token) == symbol) return token;
  return -1;
}

}  // namespace bas2c
