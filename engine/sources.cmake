# Files of engine/: portable ones build natively too (no <windows.h> there).
list(APPEND TOLVA_PORTABLE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/alarm_plan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shown_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/refresh_period.cpp
  ${CMAKE_CURRENT_LIST_DIR}/refresh_schedule.cpp
)
list(APPEND TOLVA_WIN32_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/countdown_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/refresh_rate.cpp
)
