# The compiled help file TolvaTimer.chm beside the program, built with chmcmd
# from the project in help/chm and the context map in help/help_topics.h.
# The project is compiled in a copy under the build folder, so the source
# tree stays clean.
find_program(TOLVA_CHMCMD chmcmd)
find_program(TOLVA_HELP_PYTHON python3 PATHS /usr/bin)
if(NOT TOLVA_CHMCMD OR NOT TOLVA_HELP_PYTHON)
  if(CMAKE_HOST_WIN32)
    message(STATUS "No chmcmd or python3: building the program without its help file and release zip")
    return()
  endif()
  message(FATAL_ERROR "The help file needs chmcmd (Debian: fp-utils) and python3; tools/setup.sh installs them")
endif()
file(GLOB TOLVA_HELP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/help/chm/*)
set(TOLVA_HELP_FILE ${CMAKE_BINARY_DIR}/TolvaTimer.chm)
add_custom_command(
  OUTPUT ${TOLVA_HELP_FILE}
  COMMAND ${CMAKE_COMMAND} -DCHMCMD=${TOLVA_CHMCMD} -DSOURCE=${CMAKE_SOURCE_DIR}/help
          -DWORK=${CMAKE_BINARY_DIR}/help-project -DOUTPUT=${TOLVA_HELP_FILE} -DPYTHON=${TOLVA_HELP_PYTHON}
          -P ${CMAKE_SOURCE_DIR}/cmake/help_compile.cmake
  DEPENDS ${TOLVA_HELP_SOURCES} ${CMAKE_SOURCE_DIR}/help/help_topics.h ${CMAKE_SOURCE_DIR}/cmake/help_compile.cmake
          ${CMAKE_SOURCE_DIR}/tools/chm_time.py
  COMMENT "Compiling the help file TolvaTimer.chm"
  VERBATIM)
add_custom_target(tolva_help ALL DEPENDS ${TOLVA_HELP_FILE})
