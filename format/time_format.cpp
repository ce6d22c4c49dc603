// The time format and the formatter.
#include "format/time_format.h"

TimeFormat timeFormat = {1, 1, 1, 1, 100, 2, Down, ':', '.'};
TimeFields timeFields{};

const char* formatTime(int64_t value) { return ""; }
uint64_t divideRounded(uint64_t value, uint32_t divisor, int32_t mode) { return 0; }
