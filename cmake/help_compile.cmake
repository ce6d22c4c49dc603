# Compiles the help project (run by cmake/help.cmake with -P): copies
# SOURCE/chm and SOURCE/help_topics.h to WORK, runs CHMCMD there and copies
# the result to OUTPUT. Any error or warning of the compiler fails the build.
#
# chmcmd 3.2.2 stores each context-map target as the project folder's full
# path followed by the page's name, which no viewer finds inside the file.
# Run in WORK as its root directory (chroot), the project folder is "/" and
# the targets become the pages' own names in the file ("/results.htm").
# chroot needs root rights; a user without them gets them inside a user
# namespace of its own (unshare -r).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(GLOB pages ${SOURCE}/chm/*)
file(COPY ${pages} ${SOURCE}/help_topics.h DESTINATION ${WORK})

# chmcmd and the shared libraries it loads, at their own paths under WORK.
file(REAL_PATH ${CHMCMD} compiler)
file(COPY ${compiler} DESTINATION ${WORK})
get_filename_component(compilerName ${compiler} NAME)
execute_process(COMMAND ldd ${compiler} OUTPUT_VARIABLE linked RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ldd ${compiler} failed")
endif()
string(REGEX MATCHALL "/[^ \n\t()]+" libraries "${linked}")
foreach(library ${libraries})
  get_filename_component(folder ${library} DIRECTORY)
  # It also loads the thread and loader libraries beside libc at run time.
  file(GLOB extra ${folder}/libpthread.so.* ${folder}/libdl.so.*)
  foreach(file ${library} ${extra})
    get_filename_component(fileFolder ${file} DIRECTORY)
    file(COPY ${file} DESTINATION ${WORK}${fileFolder} FOLLOW_SYMLINK_CHAIN)
  endforeach()
endforeach()

set(asRoot)
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT uid STREQUAL "0")
  set(asRoot unshare -r)
endif()
# The same sources give the same file: chmcmd writes some bytes of memory it
# never set, which hold addresses, so it runs with address-space
# randomisation off (setarch -R) and an empty environment (the stack's
# contents); tools/chm_time.py then clears the two time stamps it writes.
find_program(chroot chroot PATHS /usr/sbin /sbin REQUIRED)
execute_process(
  COMMAND ${asRoot} setarch -R env -i ${chroot} ${WORK} /${compilerName} --verbosity 1 TolvaTimer.hhp
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
string(REGEX MATCH "(Error|Warning|not found)[^\n]*" problem "${out}${err}")
if(NOT status EQUAL 0 OR problem OR NOT EXISTS ${WORK}/TolvaTimer.chm)
  message(FATAL_ERROR "chmcmd failed (${status}): ${problem}\n${out}${err}")
endif()
execute_process(COMMAND ${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/../tools/chm_time.py ${WORK}/TolvaTimer.chm
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "clearing the help file's time stamps failed")
endif()
file(COPY_FILE ${WORK}/TolvaTimer.chm ${OUTPUT})
