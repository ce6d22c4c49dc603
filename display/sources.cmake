# Files of display/: portable ones build natively too (no <windows.h> there).
list(APPEND TOLVA_PORTABLE_SOURCES
)
list(APPEND TOLVA_WIN32_SOURCES
)
