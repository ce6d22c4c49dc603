// Loading, saving and exporting 100 000 results rows, each beside a plain read
// or write of the same number of bytes (read and written by the same helpers
// as the codec's side); the "ratio" column is the codec's time over the raw
// file time. bench/results_export_wine.sh times the program's own export and
// load, list view and all, under Wine.
#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "results/results_text.h"
#include "results/stopwatch_file.h"

namespace {

constexpr int kRows = 100000;
using Clock = std::chrono::steady_clock;

std::string TempPath(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

struct Fixture {
  StopwatchHeader header{ModeStopwatch, 0, 3, 3600000, {2024, 5, 0, 17, 9, 30, 15, 0}};
  std::vector<std::string> comments;
  std::vector<StopwatchRecord> records;
  std::vector<uint8_t> fileBytes;
  std::string text;

  Fixture() {
    comments.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
      comments.push_back(i % 3 == 0 ? "" : "lap " + std::to_string(i));
      LocalTime t{2024, 5, 0, 17, static_cast<uint16_t>(9 + i / 3600000), static_cast<uint16_t>(i / 60 % 60),
                  static_cast<uint16_t>(i % 60), 0};
      StopwatchRecord r{};
      r.live = i % 2;
      r.time = 1000u * i + 37;
      r.hasLocalTime = i % 5 != 0;
      r.localTime = t;
      r.comment = comments.back().data();
      r.commentLength = static_cast<uint16_t>(comments.back().size());
      records.push_back(r);
    }
    EncodeStopwatchFile(header, records.data(), records.size(), &fileBytes);
  }
};

Fixture& Data() {
  static Fixture fixture;
  return fixture;
}

// The whole file into a buffer of its size, not zero-filled first, as the
// program reads a stopwatch file.
struct FileBytes {
  std::unique_ptr<uint8_t[]> data;
  size_t size = 0;
};

FileBytes ReadFile(const std::string& path) {
  FileBytes bytes;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    std::fseek(f, 0, SEEK_END);
    size_t size = static_cast<size_t>(std::ftell(f));
    std::fseek(f, 0, SEEK_SET);
    bytes.data.reset(new uint8_t[size]);
    bytes.size = std::fread(bytes.data.get(), 1, size, f);
    std::fclose(f);
  }
  return bytes;
}

void WriteFile(const std::string& path, const void* data, size_t size) {
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
}

// Cells as the list gives them: the row number written on demand, the time
// and percentage texts, the local time where the record has one, the comment.
std::string_view FixtureCell(void* context, int row, int column, char* buffer) {
  const Fixture& d = *static_cast<Fixture*>(context);
  static const std::string_view kFixed[] = {"", "1:23:45.67", "12.3%", "0:00:01.00", "0.1%"};
  switch (column) {
    case 0:
      return {buffer, static_cast<size_t>(std::to_chars(buffer, buffer + kResultCellMax, row + 1).ptr - buffer)};
    case 5:
      return d.records[row].hasLocalTime ? "17/05/2024 09:30:15" : "";
    case 6:
      return d.comments[row];
    default:
      return kFixed[column];
  }
}

// Times `raw` and `work` alternately; the benchmark's own time is `work`'s.
template <typename Raw, typename Work>
void Compare(benchmark::State& state, Raw raw, Work work) {
  double rawSeconds = 0, workSeconds = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    raw();
    auto t1 = Clock::now();
    work();
    auto t2 = Clock::now();
    rawSeconds += std::chrono::duration<double>(t1 - t0).count();
    double seconds = std::chrono::duration<double>(t2 - t1).count();
    workSeconds += seconds;
    state.SetIterationTime(seconds);
  }
  state.counters["raw_ms"] = benchmark::Counter(rawSeconds * 1000, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = workSeconds / rawSeconds;
}

// Reading and decoding the file; with `readRows`, also every row read out of
// the file's bytes one by one, as the program's loader does after the decoder
// has checked and found them all.
void LoadBench(benchmark::State& state, bool readRows) {
  Fixture& d = Data();
  std::string path = TempPath("tolva_bench_load.qolt");
  WriteFile(path, d.fileBytes.data(), d.fileBytes.size());
  StopwatchFile file;
  Compare(
      state, [&] { benchmark::DoNotOptimize(ReadFile(path)); },
      [&] {
        FileBytes bytes = ReadFile(path);
        if (DecodeStopwatchFile(bytes.data.get(), bytes.size, &file) != LoadDone || file.recordCount != kRows) {
          state.SkipWithError("decode failed");
        }
        for (size_t i = 0; readRows && i < file.recordCount; ++i) {
          StopwatchRecord r = StopwatchRecordAt(file, i);
          benchmark::DoNotOptimize(r);
        }
      });
  std::filesystem::remove(path);
}

void BM_LoadStopwatchFile(benchmark::State& state) { LoadBench(state, false); }
void BM_LoadStopwatchFileRows(benchmark::State& state) { LoadBench(state, true); }

void BM_SaveStopwatchFile(benchmark::State& state) {
  Fixture& d = Data();
  std::string path = TempPath("tolva_bench_save.qolt");
  std::vector<uint8_t> out;
  Compare(
      state, [&] { WriteFile(path, d.fileBytes.data(), d.fileBytes.size()); },
      [&] {
        EncodeStopwatchFile(d.header, d.records.data(), d.records.size(), &out);
        WriteFile(path, out.data(), out.size());
      });
  std::filesystem::remove(path);
}

void BM_ExportResultsText(benchmark::State& state) {
  Fixture& d = Data();
  const int32_t widths[kResultColumns] = {25, 90, 55, 90, 55, 130, 200};
  TextBytes sample = BuildResultsText(kRows, widths, FixtureCell, &d);
  std::string path = TempPath("tolva_bench_export.txt");
  Compare(
      state, [&] { WriteFile(path, sample.bytes.get(), sample.size); },
      [&] {
        TextBytes text = BuildResultsText(kRows, widths, FixtureCell, &d);
        WriteFile(path, text.bytes.get(), text.size);
      });
  std::filesystem::remove(path);
}

// The text alone, without the file: the builder's own cost, which the file's
// write would hide in its noise.
void BM_BuildResultsText(benchmark::State& state) {
  Fixture& d = Data();
  const int32_t widths[kResultColumns] = {25, 90, 55, 90, 55, 130, 200};
  size_t bytes = 0;
  for (auto _ : state) {
    TextBytes text = BuildResultsText(kRows, widths, FixtureCell, &d);
    bytes = text.size;
    benchmark::DoNotOptimize(text.bytes.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

}  // namespace

BENCHMARK(BM_LoadStopwatchFile)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadStopwatchFileRows)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveStopwatchFile)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportResultsText)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildResultsText)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
