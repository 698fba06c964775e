// Splitting, joining and normalising long texts: each must stay linear.
#include <benchmark/benchmark.h>

#include "files/path_primitives.h"

namespace {

// Builds a text of numbered folder names outside the timed loops, then splits, joins or normalises
// it at growing sizes. Each benchmark reports its token count as N; tokens are 7 to 9 characters
// long, so N grows in step with the text's length.
std::string tokens_text(std::size_t count, char sep) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    if (i != 0) text += sep;
    text += "folder" + std::to_string(i % 1000);
  }
  return text;
}

void BM_SplitAt(benchmark::State& state) {
  const std::string text = tokens_text(static_cast<std::size_t>(state.range(0)), '\\');
  for (auto _ : state) benchmark::DoNotOptimize(orvik::split_at(text, '\\'));
  state.SetComplexityN(state.range(0));
}

void BM_JoinWith(benchmark::State& state) {
  const orvik::FileList parts = orvik::split_at(tokens_text(static_cast<std::size_t>(state.range(0)), '\\'), '\\');
  for (auto _ : state) benchmark::DoNotOptimize(orvik::join_with(parts, '\\'));
  state.SetComplexityN(state.range(0));
}

void BM_NormalizeSeps(benchmark::State& state) {
  std::string text = tokens_text(static_cast<std::size_t>(state.range(0)), '/');
  for (auto _ : state) benchmark::DoNotOptimize(orvik::normalize_seps(text, '\\'));
  state.SetComplexityN(state.range(0));
}

// Without an argument, Complexity picks the best-fitting growth curve from the timings between
// 1,000 and 100,000 tokens, so a curve steeper than N shows lost linearity.
BENCHMARK(BM_SplitAt)->Range(1000, 100000)->Complexity();
BENCHMARK(BM_JoinWith)->Range(1000, 100000)->Complexity();
BENCHMARK(BM_NormalizeSeps)->Range(1000, 100000)->Complexity();

}  // namespace
