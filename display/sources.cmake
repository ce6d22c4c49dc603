# Files of display/: portable ones build natively too (no <windows.h> there).
list(APPEND TOLVA_PORTABLE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/opacity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/colour_values.cpp
  ${CMAKE_CURRENT_LIST_DIR}/name_change.cpp
)
list(APPEND TOLVA_WIN32_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/transparency.cpp
  ${CMAKE_CURRENT_LIST_DIR}/colours.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display.cpp
  ${CMAKE_CURRENT_LIST_DIR}/digit_fit.cpp
)
