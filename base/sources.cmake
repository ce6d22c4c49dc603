# Files of base/: portable ones build natively too (no <windows.h> there).
list(APPEND TOLVA_PORTABLE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/window_geometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_values.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dpi_scale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/time_base.cpp
  ${CMAKE_CURRENT_LIST_DIR}/colour_scheme.cpp
)
list(APPEND TOLVA_WIN32_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/message.cpp
  ${CMAKE_CURRENT_LIST_DIR}/posted_guard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/handles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_dpi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clock_win.cpp
  ${CMAKE_CURRENT_LIST_DIR}/focus_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/system_colours.cpp
  ${CMAKE_CURRENT_LIST_DIR}/worker_thread.cpp
)
