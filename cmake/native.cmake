# Native build of the portable core: unit tests, benchmarks, fuzz targets.
add_library(tolva_core STATIC ${TOLVA_PORTABLE_SOURCES})
target_include_directories(tolva_core PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(tolva_core PRIVATE ${TOLVA_WARNINGS})

if(TOLVA_SANITIZE)
  set(TOLVA_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(tolva_core PUBLIC ${TOLVA_SANITIZER_FLAGS})
  target_link_options(tolva_core PUBLIC ${TOLVA_SANITIZER_FLAGS})
endif()

if(TOLVA_FUZZ)
  # One executable per tests/fuzz/*_fuzz.cpp, each a libFuzzer entry point.
  file(GLOB TOLVA_FUZZ_TARGETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*_fuzz.cpp)
  foreach(src ${TOLVA_FUZZ_TARGETS})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE tolva_core)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer ${TOLVA_WARNINGS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  endforeach()
  return()
endif()

if(TOLVA_BENCH)
  find_package(benchmark REQUIRED)
  file(GLOB TOLVA_BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*_bench.cpp)
  foreach(src ${TOLVA_BENCH_SOURCES})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE tolva_core benchmark::benchmark)
  endforeach()
  return()
endif()

find_package(GTest REQUIRED)
include(GoogleTest)
file(GLOB TOLVA_NATIVE_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/native/*.cpp)
add_executable(tolva_native_tests ${TOLVA_NATIVE_TESTS})
target_link_libraries(tolva_native_tests PRIVATE tolva_core GTest::gtest_main)
target_compile_options(tolva_native_tests PRIVATE ${TOLVA_WARNINGS})
target_compile_definitions(tolva_native_tests PRIVATE TOLVA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
gtest_discover_tests(tolva_native_tests DISCOVERY_MODE PRE_TEST)

# Generated binary resources must match their committed bytes.
# Debian's own Python, which has python3-fonttools; a python3 earlier on PATH
# (a pyenv shim, say) may not.
find_program(TOLVA_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT TOLVA_PYTHON)
  find_program(TOLVA_PYTHON python3 REQUIRED)
endif()
file(GLOB TOLVA_GENERATORS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_*.py)
foreach(gen ${TOLVA_GENERATORS})
  get_filename_component(name ${gen} NAME_WE)
  add_test(NAME generated.${name}
           COMMAND ${TOLVA_PYTHON} ${gen} --check
           WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
endforeach()

# Includes go down the folders of ARCHITECTURE.md's table: the table is the
# check's input, so the two cannot disagree.
add_test(NAME layers.includes COMMAND ${TOLVA_PYTHON} ${CMAKE_SOURCE_DIR}/tools/check_layers.py ${CMAKE_SOURCE_DIR})
add_test(NAME layers.checker COMMAND ${TOLVA_PYTHON} ${CMAKE_SOURCE_DIR}/tools/check_layers_test.py)
