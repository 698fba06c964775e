// Labels for a million realistic paths, as the fill passes make them once
// per row, against copying each path (the least any label could cost).
// Measured under UTF-8 (Linux) and under Shift-JIS (the Windows targets).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "files/label_elision.h"
#include "files/multibyte.h"

namespace {

constexpr std::size_t kPathCount = 1000000;

// Folder and file names of the kind a user's documents hold.
const char* const kWords[] = {
    "Users",   "user",   "Documents", "reports", "2024",    "summary", "photos", "summer", "beach",
    "project", "alpha",  "build",     "src",     "archive", "Desktop", "work",   "final",  "draft",
    "invoice", "budget", "meeting",   "notes",   "images",  "backup",  "old",    "new",    "shared"};
// "写真" and "表" (whose trail byte is 0x5C) in each code page.
const char* const kJapaneseShiftJis[] = {"\x8E\xCA\x90\x5E", "\x95\x5C"};
const char* const kJapaneseUtf8[] = {"\xE5\x86\x99\xE7\x9C\x9F", "\xE8\xA1\xA8"};
const char* const kExtensions[] = {".txt", ".xlsx", ".docx", ".JPG", ".png", ".pdf", ".emf", ""};
const char* const kRoots[] = {"C:\\", "D:\\", "\\\\server\\share\\", "C:/", "relative\\"};

// A fixed sequence, so that every run times the same paths.
class Chooser {
 public:
  template <std::size_t N>
  const char* pick(const char* const (&items)[N]) {
    state_ = state_ * 1664525u + 1013904223u;
    return items[(state_ >> 8) % N];
  }

 private:
  std::uint32_t state_ = 12345;
};

// Paths of 1 to 7 folders; one in ten is a folder with its trailing
// separator, one in four has a Japanese component.
std::vector<std::string> make_paths(int code_page) {
  std::vector<std::string> paths;
  paths.reserve(kPathCount);
  Chooser chooser;
  for (std::size_t i = 0; i < kPathCount; ++i) {
    std::string path = chooser.pick(kRoots);
    const std::size_t depth = 1 + (i * 7) % 7;
    for (std::size_t d = 0; d < depth; ++d) {
      path += (d == 1 && i % 4 == 0)
                  ? chooser.pick(code_page == orvik::kCodePageShiftJis ? kJapaneseShiftJis : kJapaneseUtf8)
                  : chooser.pick(kWords);
      path += '\\';
    }
    if (i % 10 != 0) {
      path += chooser.pick(kWords);
      path += "_" + std::to_string(i % 1000);
      path += chooser.pick(kExtensions);
    }
    paths.push_back(std::move(path));
  }
  return paths;
}

void set_per_path_counter(benchmark::State& state, std::size_t count) {
  state.counters["per_path"] = benchmark::Counter(
      static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_CopyPath(benchmark::State& state) {
  const auto code_page = static_cast<int>(state.range(0));
  orvik::set_active_code_page(code_page);
  const std::vector<std::string> paths = make_paths(code_page);
  for (auto _ : state) {
    for (const auto& path : paths) {
      std::string copy = path;
      benchmark::DoNotOptimize(copy);
    }
  }
  set_per_path_counter(state, paths.size());
  orvik::set_active_code_page(0);
}

void BM_ElidePath(benchmark::State& state) {
  const auto code_page = static_cast<int>(state.range(0));
  orvik::set_active_code_page(code_page);
  const std::vector<std::string> paths = make_paths(code_page);
  for (auto _ : state) {
    for (const auto& path : paths) benchmark::DoNotOptimize(orvik::elide_path(path, 30));
  }
  set_per_path_counter(state, paths.size());
  orvik::set_active_code_page(0);
}

BENCHMARK(BM_CopyPath)->Arg(orvik::kCodePageUtf8)->Arg(orvik::kCodePageShiftJis)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElidePath)->Arg(orvik::kCodePageUtf8)->Arg(orvik::kCodePageShiftJis)->Unit(benchmark::kMillisecond);

}  // namespace
