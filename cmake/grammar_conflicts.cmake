# Runs Bison on the grammar and checks that its conflicts are exactly those
# that the grammar's comment counts: 389 shift/reduce, 54 reduce/reduce.
execute_process(COMMAND ${BISON} -Wconflicts-sr -Wconflicts-rr -o /dev/null ${GRAMMAR}
  ERROR_VARIABLE report OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "bison failed:\n${report}")
endif()
if(NOT report MATCHES "389 shift/reduce conflicts" OR NOT report MATCHES "54 reduce/reduce conflicts")
  message(FATAL_ERROR "the grammar's conflicts are not the 389 shift/reduce and 54 reduce/reduce that its comment counts:\n${report}")
endif()
file(WRITE ${STAMP} "389 shift/reduce, 54 reduce/reduce\n")
