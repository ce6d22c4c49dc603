// FormatTime against a plain snprintf formatting of the same shape, for the
// formats the display refreshes with; prints both and their ratio.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "format/time_format.h"

namespace {

struct BenchCase {
  const char* name;
  TimeFormat format;
  int64_t start;  // the value of the first call; each call adds 10 ms
};

const BenchCase kCases[] = {
    {"default", {1, 1, 1, 1, 100, 2, Down, ':', '.'}, 3723456},
    {"milliseconds", {1, 1, 1, 1, 1000, 2, Down, ':', '.'}, 3723456},
    {"frames", {1, 1, 1, 1, 25, 2, Nearest, ':', '.'}, 3723456},
    {"negative", {1, 1, 1, 1, 100, 2, Down, ':', '.'}, -3723456},
};

// The straightforward formatter: the same rounding at the fraction, the same
// carry, then one snprintf for the hours-minutes-seconds-fraction shape.
char snprintfText[32];
const char* SnprintfTime(int64_t value, const TimeFormat& format) {
  const bool negative = value < 0;
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  const uint32_t perSecond = format.decimalsAre;
  uint64_t e = DivideRounded(perSecond * (magnitude % 1000), 1000, format.round);
  const uint64_t seconds = magnitude / 1000 + e / perSecond;
  e %= perSecond;
  const int digits = perSecond <= 10 ? 1 : perSecond <= 100 ? 2 : 3;
  std::snprintf(snprintfText, sizeof snprintfText, "%s%0*llu%c%02u%c%02u%c%0*u", negative ? "-" : "",
                static_cast<int>(format.leftmostZeros), static_cast<unsigned long long>(seconds / 3600),
                format.timeSeparator, static_cast<unsigned>(seconds / 60 % 60), format.timeSeparator,
                static_cast<unsigned>(seconds % 60), format.decimalSeparator, digits, static_cast<unsigned>(e));
  return snprintfText;
}

void BenchFormatTime(benchmark::State& state, const BenchCase& c) {
  timeFormat = c.format;
  int64_t value = c.start;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatTime(value));
    value += 10;
  }
}

void BenchSnprintf(benchmark::State& state, const BenchCase& c) {
  int64_t value = c.start;
  for (auto _ : state) {
    benchmark::DoNotOptimize(SnprintfTime(value, c.format));
    value += 10;
  }
}

// The console table as usual, and the times kept for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> nanoseconds;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      nanoseconds[run.benchmark_name()] = run.GetAdjustedCPUTime();  // in ns: the default unit
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  for (const BenchCase& c : kCases) {
    benchmark::RegisterBenchmark((std::string("FormatTime/") + c.name).c_str(), BenchFormatTime, c);
    benchmark::RegisterBenchmark((std::string("snprintf/") + c.name).c_str(), BenchSnprintf, c);
  }
  benchmark::Initialize(&argc, argv);
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  // Both side by side; the check of the text shows they print the same.
  std::printf("\n%-14s %12s %12s %8s  %s\n", "format", "FormatTime", "snprintf", "ratio", "text");
  for (const BenchCase& c : kCases) {
    auto ours = reporter.nanoseconds.find(std::string("FormatTime/") + c.name);
    auto plain = reporter.nanoseconds.find(std::string("snprintf/") + c.name);
    if (ours == reporter.nanoseconds.end() || plain == reporter.nanoseconds.end()) {
      continue;  // filtered out
    }
    timeFormat = c.format;
    std::string text = FormatTime(c.start);
    bool same = text == SnprintfTime(c.start, c.format);
    std::printf("%-14s %9.1f ns %9.1f ns %7.2fx  %s%s\n", c.name, ours->second, plain->second,
                plain->second / ours->second, text.c_str(), same ? "" : " (differs from snprintf!)");
  }
  benchmark::Shutdown();
  return 0;
}
