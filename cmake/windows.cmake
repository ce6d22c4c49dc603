# mingw-w64 build: the program, the in-process Wine tests, the end-to-end
# tests and their driver.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601 _CRT_SECURE_NO_WARNINGS)
add_link_options(-static -static-libgcc -static-libstdc++)
# The same sources give the same binaries wherever and whenever they are
# built: no build folder in them (file names in assertions and debug
# information become relative) and no link time in the program's header.
add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=;-ffile-prefix-map=${CMAKE_BINARY_DIR}/=>")
add_link_options(-Wl,--no-insert-timestamp)

# The manifest must carry the version of tolva_version.h (CMakeLists.txt).
file(READ ${CMAKE_SOURCE_DIR}/resources/tolva.manifest manifest)
if(NOT manifest MATCHES "name=\"Tolva.TolvaTimer\" version=\"${PROJECT_VERSION_MAJOR}\\.${PROJECT_VERSION_MINOR}\\.0\\.0\"")
  message(FATAL_ERROR "resources/tolva.manifest: the assembly version is not ${PROJECT_VERSION}.0.0")
endif()

set(TOLVA_SYSTEM_LIBS comctl32 comdlg32 winmm shlwapi shell32 gdi32 user32 ole32 oleaut32 uuid advapi32 wtsapi32)

# Wine maps and initialises every DLL of the import table before WinMain
# runs. The ones below (with winspool, compstui, msacm32 and shcore behind
# them) are not needed for the first picture of the main window: the
# program imports them delay-loaded, each loaded on the first call of one of
# its functions (a dialog, the tray, a launched file, the About box, the
# keyboard hook's session notices, the timer resolution set after the first
# paint). mingw's ld has no /DELAYLOAD,
# so dlltool makes each delay-import library from the list of the functions
# used, cmake/delay/DLL.def; a function missing there fails the link of the
# program. The thunks keep only the integer argument registers, so only
# functions without floating-point arguments may be listed. The mingw
# runtime provides __delayLoadHelper2, which loads by name through
# LoadLibraryA: the search that WinMain restricts to the system folder
# (app/winmain.cpp) holds for it too.
set(TOLVA_DELAY_LOADED comdlg32 ole32 oleaut32 shell32 shlwapi winmm wtsapi32)
if(NOT CMAKE_DLLTOOL OR NOT CMAKE_OBJDUMP)
  message(FATAL_ERROR "binutils' dlltool and objdump are needed for the delay-loaded DLLs")
endif()
set(TOLVA_DELAY_LIBS)
foreach(dll ${TOLVA_DELAY_LOADED})
  set(def ${CMAKE_SOURCE_DIR}/cmake/delay/${dll}.def)
  set(lib ${CMAKE_BINARY_DIR}/delay/lib${dll}_delay.a)
  add_custom_command(OUTPUT ${lib}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/delay
    COMMAND ${CMAKE_DLLTOOL} --input-def ${def} --dllname ${dll}.dll --output-delaylib ${lib}
    DEPENDS ${def}
    COMMENT "Delay-import library for ${dll}.dll")
  list(APPEND TOLVA_DELAY_LIBS ${lib})
endforeach()
add_custom_target(tolva_delay_libs DEPENDS ${TOLVA_DELAY_LIBS})
set(TOLVA_PROGRAM_LIBS ${TOLVA_SYSTEM_LIBS})
list(REMOVE_ITEM TOLVA_PROGRAM_LIBS ${TOLVA_DELAY_LOADED})

add_library(tolva_win STATIC ${TOLVA_PORTABLE_SOURCES} ${TOLVA_WIN32_SOURCES})
target_include_directories(tolva_win PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(tolva_win PRIVATE ${TOLVA_WARNINGS})
target_link_libraries(tolva_win PUBLIC ${TOLVA_DELAY_LIBS} ${TOLVA_PROGRAM_LIBS})
add_dependencies(tolva_win tolva_delay_libs)

# The resource script is compiled once and linked into the program and into
# the in-process tests, which open the program's own dialogs.
set(TOLVA_RC ${CMAKE_SOURCE_DIR}/resources/tolva.rc)
add_library(tolva_resources OBJECT ${TOLVA_RC})
target_include_directories(tolva_resources PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/resources
                           ${CMAKE_BINARY_DIR}/generated)
file(GLOB TOLVA_RESOURCE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*)
set_source_files_properties(${TOLVA_RC} PROPERTIES OBJECT_DEPENDS "${TOLVA_RESOURCE_FILES}")

add_executable(TolvaTimer WIN32 ${CMAKE_SOURCE_DIR}/app/winmain.cpp $<TARGET_OBJECTS:tolva_resources>)
target_link_libraries(TolvaTimer PRIVATE tolva_win)
target_compile_options(TolvaTimer PRIVATE ${TOLVA_WARNINGS})
string(REPLACE ";" "," delayed "${TOLVA_DELAY_LOADED}")
add_custom_command(TARGET TolvaTimer POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DPROGRAM=$<TARGET_FILE:TolvaTimer> -DDELAYED=${delayed}
          -P ${CMAKE_SOURCE_DIR}/cmake/check_imports.cmake)

# The release zip for users (tools/release_zip.py): the stripped program, the
# help file and dist/README.txt, made anew at each build so that its entries
# carry the time of the commit built.
include(${CMAKE_CURRENT_LIST_DIR}/help.cmake)
if(TARGET tolva_help)
  set(TOLVA_DIST_DIR ${CMAKE_BINARY_DIR}/dist CACHE PATH "Where the release zip is made")
  set(TOLVA_DIST_ZIP ${TOLVA_DIST_DIR}/TolvaTimer-${PROJECT_VERSION}-win64.zip)
  add_custom_target(dist ALL
    COMMAND ${TOLVA_HELP_PYTHON} ${CMAKE_SOURCE_DIR}/tools/release_zip.py pack --exe $<TARGET_FILE:TolvaTimer>
            --help-file ${TOLVA_HELP_FILE} --readme ${CMAKE_SOURCE_DIR}/dist/README.txt --version ${PROJECT_VERSION}
            --strip ${CMAKE_STRIP} --out ${TOLVA_DIST_ZIP}
    DEPENDS TolvaTimer tolva_help
    COMMENT "Release zip"
    VERBATIM)
endif()

# The tests need GoogleTest's sources (Debian: /usr/src/googletest) and run
# under Wine; a build on Windows without them makes the program alone.
set(TOLVA_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources for the Windows tests")
if(NOT EXISTS ${TOLVA_GTEST_SOURCE_DIR}/CMakeLists.txt)
  message(STATUS "No GoogleTest sources at ${TOLVA_GTEST_SOURCE_DIR}: building the program only")
  return()
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${TOLVA_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
include(GoogleTest)

# The end-to-end driver library and the programs the tests use beside the
# real exe (tolvactl for scripts, small marker programs).
file(GLOB TOLVA_DRIVER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
list(FILTER TOLVA_DRIVER_SOURCES EXCLUDE REGEX "_main\\.cpp$")
add_library(tolva_driver STATIC ${TOLVA_DRIVER_SOURCES})
target_include_directories(tolva_driver PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(tolva_driver PUBLIC ${TOLVA_SYSTEM_LIBS})
file(GLOB TOLVA_SUPPORT_PROGRAMS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*_main.cpp)
foreach(src ${TOLVA_SUPPORT_PROGRAMS})
  get_filename_component(name ${src} NAME_WE)
  string(REGEX REPLACE "_main$" "" name ${name})
  add_executable(${name} ${src})
  target_link_libraries(${name} PRIVATE tolva_driver)
endforeach()

# A DLL that notes beside itself that it was loaded: the end-to-end tests
# plant it under the names of the DLLs that the program loads late.
add_library(planted SHARED ${CMAKE_SOURCE_DIR}/tests/support/planted_dll.c)
set_target_properties(planted PROPERTIES PREFIX "")

file(GLOB TOLVA_WINE_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/wine/*.cpp)
add_executable(tolva_wine_tests ${TOLVA_WINE_TESTS} $<TARGET_OBJECTS:tolva_resources>)
target_link_libraries(tolva_wine_tests PRIVATE tolva_win tolva_driver gtest_main)
target_compile_options(tolva_wine_tests PRIVATE ${TOLVA_WARNINGS})
gtest_discover_tests(tolva_wine_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES LABELS wine)

file(GLOB TOLVA_E2E_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*.cpp)
add_executable(tolva_e2e_tests ${TOLVA_E2E_TESTS})
target_link_libraries(tolva_e2e_tests PRIVATE tolva_driver gtest_main)
target_compile_options(tolva_e2e_tests PRIVATE ${TOLVA_WARNINGS})
add_dependencies(tolva_e2e_tests TolvaTimer planted)
target_compile_definitions(tolva_e2e_tests PRIVATE TOLVA_DELAY_LOADED="${delayed}")
gtest_discover_tests(tolva_e2e_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES LABELS e2e)
# The end-to-end tests that need a window manager: the harness starts one
# for them alone (TOLVA_WM=openbox tools/harness.sh run ctest -L wm), and
# every other test runs with none.
file(GLOB TOLVA_WM_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/wm/*.cpp)
add_executable(tolva_wm_tests ${TOLVA_WM_TESTS})
target_link_libraries(tolva_wm_tests PRIVATE tolva_driver gtest_main)
target_compile_options(tolva_wm_tests PRIVATE ${TOLVA_WARNINGS})
add_dependencies(tolva_wm_tests TolvaTimer)
gtest_discover_tests(tolva_wm_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES LABELS wm)
# The tests open the help file beside them.
add_dependencies(tolva_wine_tests tolva_help)
add_dependencies(tolva_e2e_tests tolva_help)

# A real X click on Start in a Wine prefix of its own, created by the test;
# it takes some 15 s, most of it the prefix's creation.
add_test(NAME e2e.FreshPrefixClick
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/fresh_prefix_click.sh $<TARGET_FILE:TolvaTimer>
                 $<TARGET_FILE:tolvactl> ${CMAKE_BINARY_DIR}/fresh_prefix_click)
set_tests_properties(e2e.FreshPrefixClick PROPERTIES LABELS e2e TIMEOUT 120)

# Real X input with xdotool in the harness's prefix: every menu command by
# its letter, the toolbar and the About box from the keyboard; about 80 s.
add_test(NAME e2e.KeyboardMenuInput
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/keyboard_menu_input.sh $<TARGET_FILE:TolvaTimer>
                 $<TARGET_FILE:tolvactl> ${CMAKE_BINARY_DIR}/keyboard_menu_input)
set_tests_properties(e2e.KeyboardMenuInput PROPERTIES LABELS e2e TIMEOUT 240)

# The release zip holds what a user needs, and the program unpacked from it
# into an empty folder starts, opens its help file and exits with 0.
add_test(NAME release_contents
  COMMAND ${TOLVA_HELP_PYTHON} ${CMAKE_SOURCE_DIR}/tools/release_zip.py check ${TOLVA_DIST_ZIP}
          --help-file ${TOLVA_HELP_FILE} --version ${PROJECT_VERSION})
add_test(NAME release_unpacked_program
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/release/unpacked_program.sh ${TOLVA_DIST_ZIP} ${CMAKE_BINARY_DIR})
set_tests_properties(release_contents release_unpacked_program PROPERTIES LABELS release)

# The Wine benchmarks, bench/*_wine.cpp, with the program's own flags and
# libraries: built with everything, so that a change of the code they call
# breaks the build, and run by tools/wine_bench.sh.
# bench/display_cpu.sh builds least_drawing_wine.cpp as a program of its own.
file(GLOB TOLVA_WINE_BENCHES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*_wine.cpp)
list(REMOVE_ITEM TOLVA_WINE_BENCHES ${CMAKE_SOURCE_DIR}/bench/least_drawing_wine.cpp)
foreach(src ${TOLVA_WINE_BENCHES})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  target_link_libraries(${name} PRIVATE tolva_win)
endforeach()
