// The digits window "qolt_ib".
#include "display/display.h"

char displayText[32] = "";  // the shown time text
int drawingWidth = 0;
int drawingHeight = 0;

void CreateDigitsWindow(HWND parent) {}
void ResizeDrawingArea(int width, int height) {}
bool CheckTextWidth(int height, int width) { return false; }
void RequestRepaint(int refit) {}
void RedrawAll() {}
void FitDigitFont(int height, int width) {}
