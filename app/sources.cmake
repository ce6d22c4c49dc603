# Files of app/: all of them Win32; the portable parts it uses live below it.
list(APPEND TOLVA_WIN32_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/engine_win.cpp
  ${CMAKE_CURRENT_LIST_DIR}/alarm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/countdown_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_modes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/titles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tray.cpp
  ${CMAKE_CURRENT_LIST_DIR}/alarm_worker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/toolbar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/startup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shell_settings.cpp
)
