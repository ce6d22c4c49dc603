// marker: a program for the tests to launch. Each run appends one line to
// "marker-runs.txt" beside the program: its arguments as the C runtime split
// them, each in brackets ("[first] [second one]").
#include <windows.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) {
    return 1;
  }
  char* slash = std::strrchr(path, '\\');
  if (slash == nullptr) {
    return 1;
  }
  lstrcpynA(slash + 1, "marker-runs.txt", static_cast<int>(MAX_PATH - (slash + 1 - path)));
  FILE* out = std::fopen(path, "ab");
  if (out == nullptr) {
    return 1;
  }
  for (int i = 1; i < argc; ++i) {
    std::fprintf(out, "%s[%s]", i > 1 ? " " : "", argv[i]);
  }
  std::fputs("\n", out);
  return std::fclose(out) == 0 ? 0 : 1;
}
