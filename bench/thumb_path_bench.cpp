// ThumbPathFor over the files of one folder of 10,000, once the cache
// folders exist, against one stat of each file in the same run. The cache
// goes to a folder of the benchmark's own (XDG_CACHE_HOME), made and
// removed here. ORVIK_BENCH_KIND picks the files' extension ("txt" unless
// given: "png" takes the picture path with its older layout).
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "thumbs/thumb_path.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 10000;

class BenchFolder {
 public:
  BenchFolder() {
    const char* kind = std::getenv("ORVIK_BENCH_KIND");
    const std::string ext = kind != nullptr ? kind : "txt";
    root_ = fs::temp_directory_path() / ("orvik-thumb-bench-" + std::to_string(::getpid()));
    fs::create_directories(root_ / "items");
    fs::create_directories(root_ / "cache");
    ::setenv("XDG_CACHE_HOME", (root_ / "cache").c_str(), 1);
    for (int i = 0; i < kFiles; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "item%05d.", i);
      const fs::path file = root_ / "items" / (name + ext);
      std::ofstream(file) << "x";
      files_.push_back(file.string());
    }
  }
  ~BenchFolder() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  const std::vector<std::string>& files() const { return files_; }

 private:
  fs::path root_;
  std::vector<std::string> files_;
};

const BenchFolder& bench_folder() {
  static const BenchFolder folder;
  return folder;
}

void BM_StatEachFileReference(benchmark::State& state) {
  const auto& files = bench_folder().files();
  for (auto _ : state) {
    for (const std::string& file : files) {
      struct stat st {};
      benchmark::DoNotOptimize(::stat(file.c_str(), &st));
    }
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}

void BM_ThumbPathFor(benchmark::State& state) {
  const auto& files = bench_folder().files();
  for (const std::string& file : files) orvik::ThumbPathFor(file);  // the folders now exist
  for (auto _ : state) {
    for (const std::string& file : files) benchmark::DoNotOptimize(orvik::ThumbPathFor(file));
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}

}  // namespace

BENCHMARK(BM_StatEachFileReference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThumbPathFor)->Unit(benchmark::kMillisecond);
