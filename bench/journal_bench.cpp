// The recovery journal's cost at a Snap with 100 000 rows in it: the record
// encoded, appended at the end of the file and flushed to the disk (write
// and fdatasync, what WriteFile and FlushFileBuffers come to under Wine),
// beside writing the whole journal again, which appending spares. "ratio" is
// the append's time over the whole write's; median_ms is the append's median.
// Reading the journal back at start is timed too. bench/results_list_wine.sh
// times the program's own Snap with the journal under Wine.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "results/journal.h"

namespace {

constexpr int kRows = 100000;
using Clock = std::chrono::steady_clock;

const LocalTime kMorning{2024, 5, 5, 17, 9, 30, 15, 250};
const JournalBasis kStopwatch{ModeStopwatch, 0};

std::string TempPath(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

// A journal of 100 000 Snaps, every tenth with a comment.
std::vector<uint8_t> LongJournal() {
  std::vector<uint8_t> b;
  AppendJournalHeader(&b);
  for (int i = 0; i < kRows; ++i) {
    AppendJournalAdd(&b, kStopwatch, 1, 1000u * i + 37, &kMorning);
    if (i % 10 == 0) {
      AppendJournalComment(&b, static_cast<uint32_t>(i), ("lap " + std::to_string(i)).c_str());
    }
  }
  return b;
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n <= 0) {
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void BM_JournalSnap(benchmark::State& state) {
  std::vector<uint8_t> journal = LongJournal();
  std::string path = TempPath("tolva_bench.journal");
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || !WriteAll(fd, journal.data(), journal.size()) || ::fdatasync(fd) != 0) {
    state.SkipWithError("cannot write the journal");
    return;
  }
  std::string whole = TempPath("tolva_bench_whole.journal");
  std::vector<uint8_t> record;
  std::vector<double> appends;
  double appendSeconds = 0, wholeSeconds = 0;
  uint64_t time = 1000u * kRows;
  for (auto _ : state) {
    auto t0 = Clock::now();
    record.clear();
    AppendJournalAdd(&record, kStopwatch, 1, time += 1234, &kMorning);
    bool ok = WriteAll(fd, record.data(), record.size()) && ::fdatasync(fd) == 0;
    auto t1 = Clock::now();
    journal.insert(journal.end(), record.begin(), record.end());
    int wfd = ::open(whole.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ok = ok && wfd >= 0 && WriteAll(wfd, journal.data(), journal.size()) && ::fdatasync(wfd) == 0;
    ::close(wfd);
    auto t2 = Clock::now();
    if (!ok) {
      state.SkipWithError("write failed");
      break;
    }
    double seconds = std::chrono::duration<double>(t1 - t0).count();
    appends.push_back(seconds);
    appendSeconds += seconds;
    wholeSeconds += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(seconds);
  }
  // Appending wrote each record once at the end: the file is the sum of them.
  off_t size = ::lseek(fd, 0, SEEK_END);
  ::close(fd);
  if (size != static_cast<off_t>(journal.size())) {
    state.SkipWithError("the journal is not its records appended");
  }
  state.counters["median_ms"] = Median(appends) * 1000;
  state.counters["bytes_per_snap"] = static_cast<double>(record.size());
  state.counters["whole_ms"] = benchmark::Counter(wholeSeconds * 1000, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = appendSeconds / wholeSeconds;
  std::filesystem::remove(path);
  std::filesystem::remove(whole);
}

// Start-up after a crash: the 100 000 rows read back from the journal's bytes.
void BM_JournalReplay(benchmark::State& state) {
  std::vector<uint8_t> journal = LongJournal();
  for (auto _ : state) {
    JournalReplay r = ReplayJournal(journal.data(), journal.size());
    if (r.rows.size() != static_cast<size_t>(kRows)) {
      state.SkipWithError("replay lost rows");
    }
    benchmark::DoNotOptimize(r.rows.data());
  }
}

}  // namespace

BENCHMARK(BM_JournalSnap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_JournalReplay)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
