// Where the help file lies: beside the program, with its name. Portable.
#pragma once
#include <cstddef>

// `programPath` with its extension (the part from the last '.' of its last
// component) replaced by ".chm", or ".chm" added when it has none, into
// `out` of `size` bytes. A result that does not fit leaves `out` empty: no
// help file is found rather than another one.
void HelpPathBesideProgram(const char* programPath, char* out, size_t size);
