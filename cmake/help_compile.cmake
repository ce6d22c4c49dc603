# Compiles the help project (run by cmake/help.cmake with -P): copies
# SOURCE/chm and SOURCE/help_topics.h to WORK, runs CHMCMD there and copies
# the result to OUTPUT. Any error or warning of the compiler fails the build.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${SOURCE}/chm ${SOURCE}/help_topics.h DESTINATION ${WORK})
execute_process(
  COMMAND ${CHMCMD} --verbosity 1 TolvaTimer.hhp
  WORKING_DIRECTORY ${WORK}/chm
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
string(REGEX MATCH "(Error|Warning|not found)[^\n]*" problem "${out}${err}")
if(NOT status EQUAL 0 OR problem OR NOT EXISTS ${WORK}/chm/TolvaTimer.chm)
  message(FATAL_ERROR "chmcmd failed (${status}): ${out}${err}")
endif()
file(COPY_FILE ${WORK}/chm/TolvaTimer.chm ${OUTPUT})
