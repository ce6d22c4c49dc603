# Files of help/: portable ones build natively too (no <windows.h> there).
list(APPEND TOLVA_PORTABLE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/about_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/help_path.cpp
  ${CMAKE_CURRENT_LIST_DIR}/web_address.cpp
)
list(APPEND TOLVA_WIN32_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/about.cpp
  ${CMAKE_CURRENT_LIST_DIR}/about_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/help.cpp
  ${CMAKE_CURRENT_LIST_DIR}/web_host.cpp
)
