# Files of app/: portable ones build natively too (no <windows.h> there).
list(APPEND TOLVA_PORTABLE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/window_geometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_values.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dpi_scale.cpp
)
list(APPEND TOLVA_WIN32_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/main_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_modes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/titles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tray.cpp
  ${CMAKE_CURRENT_LIST_DIR}/toolbar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/startup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/posted_guard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shell_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_dpi.cpp
)
