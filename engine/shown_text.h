// The shown time text: what the engine last put on the display. Portable.
#pragma once

// At most 31 characters. Owned by engine/shown_text.cpp, written only by
// the engine.
extern char displayText[32];

// Puts `candidate`, cut to 31 characters, into displayText. Returns -1 when
// it equals the shown text character for character (nothing to repaint),
// else how many leading characters stayed the same.
int ReplaceDisplayText(const char* candidate);
