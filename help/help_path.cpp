// Where the help file lies.
#include "help/help_path.h"

#include <cstring>

void HelpPathBesideProgram(const char* programPath, char* out, size_t size) {
  if (size == 0) {
    return;
  }
  size_t stem = std::strlen(programPath);
  for (size_t i = stem; i > 0; --i) {
    char c = programPath[i - 1];
    if (c == '\\' || c == '/' || c == ':') {
      break;
    }
    if (c == '.') {
      stem = i - 1;
      break;
    }
  }
  const char kExtension[] = ".chm";
  if (stem + sizeof kExtension > size) {
    out[0] = '\0';
    return;
  }
  std::memmove(out, programPath, stem);
  std::memcpy(out + stem, kExtension, sizeof kExtension);
}
