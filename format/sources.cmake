# Files of format/: portable ones build natively too (no <windows.h> there).
list(APPEND TOLVA_PORTABLE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/time_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/custom_time_fields.cpp
)
list(APPEND TOLVA_WIN32_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/custom_time.cpp
  ${CMAKE_CURRENT_LIST_DIR}/format_win.cpp
)
