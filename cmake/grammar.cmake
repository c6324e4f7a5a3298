# Makes the parser from the grammar:
#  1. the grammar's "%token @KEYWORD_TOKENS@" line becomes the tokens of the
#     keyword table (src/front/keywords.def) that its other %token lines do
#     not declare, so that a new keyword is declared in one place (or an
#     empty line: every line keeps its number);
#  2. Bison writes the parser and its header from that copy;
#  3. the conflicts Bison finds must be exactly those of the grammar's
#     "Conflicts:" line, or the build stops;
#  4. the parser's #line directives name the grammar itself, not the copy.
# Variables: BISON, GRAMMAR, KEYWORDS, OUT (the build folder).
file(READ ${GRAMMAR} text)
file(READ ${KEYWORDS} table)
string(REGEX MATCHALL "\nKEYWORD\\(\"[^\"]*\", [A-Z0-9_]+," rows "\n${table}")
set(tokens "")
foreach(row ${rows})
  string(REGEX REPLACE ".*\", ([A-Z0-9_]+),$" "\\1" token "${row}")
  list(APPEND tokens ${token})
endforeach()
list(REMOVE_DUPLICATES tokens)
string(REGEX MATCHALL "\n%token [^\n]*" lines "${text}")
string(REGEX REPLACE "[ \n]+" ";" declared "${lines}")
list(REMOVE_ITEM tokens ${declared})
list(JOIN tokens " " tokens)
if(NOT text MATCHES "\n%token @KEYWORD_TOKENS@\n")
  message(FATAL_ERROR "${GRAMMAR} has no \"%token @KEYWORD_TOKENS@\" line")
endif()
if(tokens STREQUAL "")
  string(REPLACE "\n%token @KEYWORD_TOKENS@\n" "\n\n" text "${text}")
else()
  string(REPLACE "@KEYWORD_TOKENS@" "${tokens}" text "${text}")
endif()
file(WRITE ${OUT}/grammar.y "${text}")

if(NOT text MATCHES "Conflicts: ([0-9]+) shift/reduce, ([0-9]+) reduce/reduce")
  message(FATAL_ERROR "${GRAMMAR} has no \"Conflicts: N shift/reduce, M reduce/reduce\" line")
endif()
set(sr ${CMAKE_MATCH_1})
set(rr ${CMAKE_MATCH_2})
execute_process(COMMAND ${BISON} -Wall -Wno-other -Wconflicts-sr -Wconflicts-rr
    --defines=${OUT}/grammar.hpp -o ${OUT}/grammar.cpp ${OUT}/grammar.y
  ERROR_VARIABLE report RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUT}/grammar.cpp ${OUT}/grammar.hpp)
  message(FATAL_ERROR "bison failed:\n${report}")
endif()
if(NOT report MATCHES "[^0-9]${sr} shift/reduce conflicts" OR NOT report MATCHES "[^0-9]${rr} reduce/reduce conflicts")
  file(REMOVE ${OUT}/grammar.cpp ${OUT}/grammar.hpp)
  message(FATAL_ERROR "the grammar's conflicts are not the ${sr} shift/reduce and ${rr} reduce/reduce of its \"Conflicts:\" line:\n${report}")
endif()

foreach(made grammar.cpp grammar.hpp)
  file(READ ${OUT}/${made} code)
  string(REPLACE "\"${OUT}/grammar.y\"" "\"${GRAMMAR}\"" code "${code}")
  file(WRITE ${OUT}/${made} "${code}")
endforeach()
