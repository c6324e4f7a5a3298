# Runs Bison on the grammar and checks that its conflicts are exactly those
# that the grammar's "Conflicts:" comment counts; the counts live only there.
file(READ ${GRAMMAR} text)
if(NOT text MATCHES "Conflicts: ([0-9]+) shift/reduce, ([0-9]+) reduce/reduce")
  message(FATAL_ERROR "${GRAMMAR} has no \"Conflicts: N shift/reduce, M reduce/reduce\" line")
endif()
set(sr ${CMAKE_MATCH_1})
set(rr ${CMAKE_MATCH_2})
get_filename_component(scratch ${STAMP} DIRECTORY)
execute_process(COMMAND ${BISON} -Wconflicts-sr -Wconflicts-rr -o ${scratch}/grammar_conflicts.cc ${GRAMMAR}
  ERROR_VARIABLE report OUTPUT_QUIET RESULT_VARIABLE status)
file(REMOVE ${scratch}/grammar_conflicts.cc ${scratch}/grammar_conflicts.hh)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "bison failed:\n${report}")
endif()
if(NOT report MATCHES "[^0-9]${sr} shift/reduce conflicts" OR NOT report MATCHES "[^0-9]${rr} reduce/reduce conflicts")
  message(FATAL_ERROR "the grammar's conflicts are not the ${sr} shift/reduce and ${rr} reduce/reduce that its comment counts:\n${report}")
endif()
file(WRITE ${STAMP} "${sr} shift/reduce, ${rr} reduce/reduce\n")
