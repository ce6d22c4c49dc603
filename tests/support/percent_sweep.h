// The percentage cells against the C library's own "%.1f%%" over a sweep of
// values and references, negative gaps and halves among them: the same bytes
// with every library the program is built with, native and under Wine.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "results/result_rows.h"

inline std::string PrintfPercent(double percent, char separator) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f%%", percent);
  if (char* point = std::strchr(text, '.')) {
    *point = separator;
  }
  return text;
}

inline void ExpectPercentsAsPrintf() {
  const uint64_t references[] = {1, 3, 7, 8, 40, 400, 1000, 2048, 4001, 99991, 3600000, 86400000, 1099511627777};
  int failures = 0;
  for (uint64_t reference : references) {
    double total = static_cast<double>(reference);
    for (int64_t step = -2500; step <= 2500 && failures < 10; ++step) {
      // Small values, and values around the reference and its fractions.
      for (int64_t value : {step, static_cast<int64_t>(reference / 1000) * step + step % 7}) {
        char text[32];
        FormatGapPercent(value, reference, '.', text);
        std::string expected = PrintfPercent(static_cast<double>(value) * 100.0 / total, '.');
        failures += expected != text;
        EXPECT_EQ(text, expected) << value << " of " << reference;
        if (value >= 0) {
          FormatUnitsPercent(static_cast<uint64_t>(value), reference, ',', text);
          expected = PrintfPercent(static_cast<double>(value) * 100.0 / total, ',');
          failures += expected != text;
          EXPECT_EQ(text, expected) << value << " of " << reference;
        }
      }
    }
  }
}
