# Files of engine/: portable ones build natively too (no <windows.h> there).
list(APPEND TOLVA_PORTABLE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/alarm_plan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/refresh_period.cpp
  ${CMAKE_CURRENT_LIST_DIR}/refresh_schedule.cpp
  ${CMAKE_CURRENT_LIST_DIR}/time_base.cpp
)
list(APPEND TOLVA_WIN32_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/countdown_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/countdown_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/alarm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine_win.cpp
  ${CMAKE_CURRENT_LIST_DIR}/refresh_rate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clock_win.cpp
)
