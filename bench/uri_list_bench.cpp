// Reading the local files out of a drag's uri-list of 10 KB to 1 MB,
// against the least any reader does: one pass finding the line ends. Both
// grow linearly with the list; their ratio is the reader's cost per byte.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "platform/posix/uri_list.h"

namespace {

// Names of pictures with blanks, kanji and bytes that are not UTF-8, each
// escaped as a file manager writes them.
std::string uri_list_of(std::size_t bytes) {
  std::string list;
  for (int i = 0; list.size() < bytes; ++i) {
    list += "file:///home/user/Pictures/summer%20" + std::to_string(i) + "%E5%86%99%E7%9C%9F%95%5C.jpg\r\n";
  }
  return list;
}

void BM_ReadUriList(benchmark::State& state) {
  const std::string list = uri_list_of(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(orvik::platform::posix::local_files_in_uri_list(list));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * list.size()));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadUriList)->RangeMultiplier(10)->Range(10000, 1000000)->Complexity(benchmark::oN);

void BM_FindLineEnds(benchmark::State& state) {
  const std::string list = uri_list_of(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    std::size_t lines = 0;
    for (const char* at = list.data(); (at = static_cast<const char*>(std::memchr(at, '\n', list.data() + list.size() - at)));
         ++at) {
      ++lines;
    }
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * list.size()));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FindLineEnds)->RangeMultiplier(10)->Range(10000, 1000000)->Complexity(benchmark::oN);

}  // namespace
