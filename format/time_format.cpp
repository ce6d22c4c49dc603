// The time format and the formatter. The text is built from its right end
// (fraction, seconds, minutes, then the leftmost value) into one fixed
// buffer: no allocation, a few multiplications, on every refresh.
#include "format/time_format.h"

#include <cstring>

TimeFormat timeFormat = {1, 1, 1, 1, 100, 2, Down, ':', '.'};
TimeFields timeFields{};

namespace {

constexpr uint32_t kMaxFractionUnits = 1000;  // three digits at most

// owned by FormatTime: its last text, built backwards from the end.
char timeText[32];

constexpr char kTwoDigits[] =
    "0001020304050607080910111213141516171819"
    "2021222324252627282930313233343536373839"
    "4041424344454647484950515253545556575859"
    "6061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

char* PutTwoDigits(char* at, uint32_t value) {
  at -= 2;
  std::memcpy(at, kTwoDigits + 2 * value, 2);
  return at;
}

// The digits of `value`, at least `minimum` of them (zeroes in front); a zero
// value with minimum 0 writes nothing.
char* PutNumber(char* at, uint64_t value, uint32_t minimum) {
  char* end = at;
  while (value >= 100) {
    at = PutTwoDigits(at, static_cast<uint32_t>(value % 100));
    value /= 100;
  }
  if (value >= 10) {
    at = PutTwoDigits(at, static_cast<uint32_t>(value));
  } else if (value != 0) {
    *--at = static_cast<char>('0' + value);
  }
  while (static_cast<uint32_t>(end - at) < minimum) {
    *--at = '0';
  }
  return at;
}

// A part below the leftmost unit: `*rest` mod 60 as two digits after the
// separator, kept in `field`; `*rest` goes on in the next unit up.
char* PutSixtiethsPart(char* at, uint64_t* rest, char separator, uint64_t* field) {
  const uint32_t part = static_cast<uint32_t>(*rest % 60);
  *rest /= 60;
  *field = part;
  at = PutTwoDigits(at, part);
  *--at = separator;
  return at;
}

bool IsSeparatorChar(char c) { return c == ':' || c == ',' || c == '.'; }

char QuerySeparator(LocaleQuery query, int32_t item, char fallback) {
  // Room for one character and the null: a longer item does not fit, the
  // query fails and the default stays.
  char text[3] = {};
  int written = query(item, text, sizeof text);
  if (written == 2 && text[1] == '\0' && IsSeparatorChar(text[0])) {
    return text[0];
  }
  return fallback;
}

}  // namespace

ShownUnits shownUnits(const TimeFormat& format) {
  ShownUnits units;
  units.minutes = format.minutes != 0;
  units.hours = units.minutes && format.hours != 0;
  units.seconds = format.seconds != 0 || (format.decimals != 0 && !units.minutes);
  units.fraction = format.decimals != 0 && units.seconds;
  return units;
}

uint32_t FractionUnits(const TimeFormat& format) {
  uint32_t units = format.decimalsAre;
  if (units == 0) {
    return 1;
  }
  return units > kMaxFractionUnits ? kMaxFractionUnits : units;
}

const char* FormatTime(int64_t value) {
  const TimeFormat& format = timeFormat;
  const ShownUnits units = shownUnits(format);
  const bool negative = value < 0;
  uint64_t rest = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);

  char* const end = timeText + sizeof timeText - 1;
  *end = '\0';
  char* at = end;
  // Where each part right of the leftmost value begins, rightmost first, for
  // the rare text that does not fit.
  char* parts[3];
  int partCount = 0;

  // Rounding happens once, at the rightmost shown unit; the units above only
  // take its carry.
  if (units.fraction) {
    const uint32_t perSecond = FractionUnits(format);
    const uint32_t ms = static_cast<uint32_t>(rest % 1000);
    rest /= 1000;
    uint32_t e = static_cast<uint32_t>(DivideRounded(uint64_t{perSecond} * ms, 1000, format.round));
    if (e >= perSecond) {  // rounded up to a whole second
      e -= perSecond;
      ++rest;
    }
    timeFields.fraction = e;
    const int digits = perSecond <= 10 ? 1 : perSecond <= 100 ? 2 : 3;
    for (int i = 0; i < digits; ++i) {
      *--at = static_cast<char>('0' + e % 10);
      e /= 10;
    }
    *--at = format.decimalSeparator;
    parts[partCount++] = at;
  }
  if (units.seconds) {
    if (!units.fraction) {
      rest = DivideRounded(rest, 1000, format.round);
    }
    if (units.minutes) {
      at = PutSixtiethsPart(at, &rest, format.timeSeparator, &timeFields.seconds);
      parts[partCount++] = at;
    } else {
      timeFields.seconds = rest;
    }
  }
  if (units.minutes) {
    if (!units.seconds) {
      rest = DivideRounded(rest, 60000, format.round);
    }
    if (units.hours) {
      at = PutSixtiethsPart(at, &rest, format.timeSeparator, &timeFields.minutes);
      timeFields.hours = rest;
      parts[partCount++] = at;
    } else {
      timeFields.minutes = rest;
    }
  }

  // The padding is held so that sign, padded value and the parts fit. A zero
  // padding prints no digit for a zero leftmost value (":00:00.00"), except
  // when that value is all there is: the text never lacks a digit.
  const uint32_t room = kMaxTimeText - (negative ? 1 : 0) - static_cast<uint32_t>(end - at);
  uint32_t padding = format.leftmostZeros < room ? format.leftmostZeros : room;
  if (partCount == 0 && padding == 0) {
    padding = 1;
  }
  at = PutNumber(at, rest, padding);
  if (negative) {
    *--at = '-';
  }
  // Only magnitudes beyond about 114,000 years get here: the parts are
  // dropped from the right, whole, until the text fits.
  char* textEnd = end;
  for (int i = 0; i < partCount && textEnd - at > kMaxTimeText; ++i) {
    textEnd = parts[i];
    *textEnd = '\0';
  }
  return at;
}

void LoadSeparatorsWith(LocaleQuery query) {
  timeFormat.timeSeparator = QuerySeparator(query, LocaleTimeSeparator, ':');
  timeFormat.decimalSeparator = QuerySeparator(query, LocaleDecimalSeparator, '.');
}

void FormatClockFallback(const LocalTime& time, char separator, char* out) {
  // Out-of-range fields still fit: three five-digit numbers and two
  // separators are 17 characters.
  char* const end = out + 20;
  *end = '\0';
  char* at = PutNumber(end, time.wSecond, 2);
  *--at = separator;
  at = PutNumber(at, time.wMinute, 2);
  *--at = separator;
  at = PutNumber(at, time.wHour, 2);
  std::memmove(out, at, static_cast<size_t>(end - at) + 1);
}

uint32_t ReadFieldNumber(const char* text, uint32_t low, uint32_t high) {
  while (*text == ' ') {
    ++text;
  }
  uint64_t number = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    number = number * 10 + static_cast<uint64_t>(*text - '0');
    if (number > UINT32_MAX) {
      number = UINT32_MAX;
    }
  }
  if (number < low) {
    return low;
  }
  return number > high ? high : static_cast<uint32_t>(number);
}
