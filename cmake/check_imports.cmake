# Run after the program's link: fails it when the import table still names
# a DLL meant to be delay-loaded. gcc's default libraries (shell32,
# comdlg32, ...) would otherwise import a function missing from its
# cmake/delay/DLL.def at load time, silently.
#   cmake -DOBJDUMP=... -DPROGRAM=... -DDELAYED=a,b,c -P check_imports.cmake
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE table RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} could not read ${PROGRAM}")
endif()
string(TOLOWER "${table}" table)
string(REPLACE "," ";" delayed "${DELAYED}")
foreach(dll ${delayed})
  if(table MATCHES "dll name: ${dll}\\.dll")
    message(FATAL_ERROR "${PROGRAM} imports ${dll}.dll at load time: a function it calls is missing from "
                        "cmake/delay/${dll}.def")
  endif()
endforeach()
