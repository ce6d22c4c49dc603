# Files of hotkeys/: portable ones build natively too (no <windows.h> there).
list(APPEND TOLVA_PORTABLE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/hotkey_match.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hotkey_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stamp_ring.cpp
)
list(APPEND TOLVA_WIN32_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/hotkeys.cpp
)
