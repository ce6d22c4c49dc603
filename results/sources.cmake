# Files of results/: portable ones build natively too (no <windows.h> there).
list(APPEND TOLVA_PORTABLE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/stopwatch_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/results_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/result_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/result_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/journal.cpp
)
list(APPEND TOLVA_WIN32_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/stopwatch_file_win.cpp
  ${CMAKE_CURRENT_LIST_DIR}/journal_win.cpp
  ${CMAKE_CURRENT_LIST_DIR}/results_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/results_export.cpp
)
