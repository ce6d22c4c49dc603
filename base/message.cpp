// The program's message box.
#include "base/message.h"

#include <cstdarg>
#include <cstdio>

#include "base/handles.h"
#include "resources/resource.h"

// Builds a message box from resource strings: the icon bits pick a title, the text is loaded if it
// is an id, then formatted with the arguments. Longer messages are cut to 1023 characters. The
// stopwatch variant takes finished text and does no formatting, so percent signs stay literal.
int ShowMessage(UINT flags, const char* text, ...) {
  UINT titleId;
  switch (flags & 0xF0) {
    case MB_ICONERROR:
      titleId = IDS_TITLE_ERROR;
      break;
    case MB_ICONWARNING:
      titleId = IDS_TITLE_WARNING;
      break;
    case MB_ICONQUESTION:
      titleId = IDS_TITLE_QUESTION;
      break;
    default:
      titleId = IDS_TITLE_INFORMATION;
      break;
  }
  char title[32] = "";
  LoadStringA(ProgramInstance(), titleId, title, sizeof title);

  char format[1024];
  // A pointer value below 0x10000 is taken as a string id; if loading fails, the format stays
  // empty.
  if (reinterpret_cast<uintptr_t>(text) < 0x10000) {
    format[0] = '\0';
    LoadStringA(ProgramInstance(), static_cast<UINT>(reinterpret_cast<uintptr_t>(text)), format, sizeof format);
    text = format;
  }
  char message[1024];
  va_list args;
  va_start(args, text);
  std::vsnprintf(message, sizeof message, text, args);
  va_end(args);

  HWND main = MainWindowHandle();
  HWND owner = main != nullptr ? GetLastActivePopup(main) : nullptr;
  return MessageBoxA(owner, message, title, flags);
}

void ShowStopwatchError(HWND owner, const char* text) {
  char title[32] = "";
  LoadStringA(ProgramInstance(), IDS_TITLE_STOPWATCH_ERROR, title, sizeof title);
  MessageBoxA(owner, text, title, MB_ICONERROR);
}
