// Listing a folder of many entries against the plain readdir + fstatat loop
// that is its floor, in the same run. ORVIK_BENCH_FOLDER names the folder
// (bench/run.sh makes one of 100,000 entries).
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "files/folder_listing.h"

namespace {

std::string bench_folder() {
  const char* folder = std::getenv("ORVIK_BENCH_FOLDER");
  return folder != nullptr ? folder : "/usr/lib";
}

void BM_ReaddirFstatatReference(benchmark::State& state) {
  const std::string folder = bench_folder();
  std::size_t entries = 0;
  for (auto _ : state) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
      state.SkipWithError("cannot open folder");
      return;
    }
    entries = 0;
    while (const dirent* e = ::readdir(dir)) {
      struct stat st {};
      ::fstatat(::dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW);
      benchmark::DoNotOptimize(st.st_mode);
      ++entries;
    }
    ::closedir(dir);
  }
  state.counters["entries"] = static_cast<double>(entries);
}

void BM_EnumerateFolder(benchmark::State& state) {
  const std::string folder = bench_folder();
  std::size_t entries = 0;
  for (auto _ : state) {
    const orvik::FileList listed = orvik::enumerate_folder(folder);
    entries = listed.size();
    benchmark::DoNotOptimize(listed.data());
  }
  state.counters["entries"] = static_cast<double>(entries);
}

BENCHMARK(BM_ReaddirFstatatReference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnumerateFolder)->Unit(benchmark::kMillisecond);

}  // namespace
