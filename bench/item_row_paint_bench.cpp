// One row of an item list painted as the list asks for it: a 56 × 56
// thumbnail square, so a 224 × 224 surface played from a 512 × 512
// thumbnail EMF and area-averaged four times down, then the label. Beside
// it, in the same run: its steps alone (playing the EMF into the surface,
// the reduction into the square) and, as the floor, a plain copy of the
// 224 × 224 surface's bytes and reading the EMF file.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "draw/memory_dc.h"
#include "odlb/odlb_item_renderer.h"
#include "photo_like_picture.h"
#include "platform/metafile.h"

namespace {

constexpr std::int32_t kSquare = 56, kSurface = 4 * kSquare;

const std::string kFolder = (std::filesystem::temp_directory_path() / "orvik-bench-item-row").string();
const std::string kEmf = kFolder + "/thumb.emf";

void prepare() {
  std::filesystem::create_directories(kFolder);
  const auto recording = orvik::platform::create_metafile_recording(kEmf);
  orvik::bench::photo_like_picture().draw(recording->context());
  recording->close();
}

void BM_ItemRowPaint(benchmark::State& state) {
  orvik::ODLB_ItemRenderer renderer;
  renderer.SetRowHeight(kSquare);
  renderer.AddRow(kEmf, "thumb.emf", kEmf);
  orvik::Memory_DC row;
  row.CreateSurface({300, kSquare + 2}, 24);
  orvik::platform::DrawItemRequest request;
  request.item_id = 0;
  request.state = state.range(0) != 0 ? orvik::platform::kStateSelected : 0;
  request.dc = row.SurfaceDC();
  request.rect = {0, 0, 300, kSquare + 2};  // content 56 high inside the 1-pixel margins
  for (auto _ : state) {
    renderer.DrawItem(request);
    benchmark::DoNotOptimize(row.Bits()[0]);
  }
}

void BM_PlayThumbnailIntoSurface(benchmark::State& state) {
  for (auto _ : state) {
    orvik::Memory_DC surface;
    surface.CreateSurface({kSurface, kSurface}, 24);
    surface.FillBytes(224);
    orvik::PlayMetafileFit(*surface.SurfaceDC(), kEmf, {0, 0, kSurface, kSurface});
    benchmark::DoNotOptimize(surface.Bits()[0]);
  }
}

void BM_ReduceSurfaceIntoSquare(benchmark::State& state) {
  orvik::Memory_DC surface;
  surface.CreateSurface({kSurface, kSurface}, 24);
  orvik::PlayMetafileFit(*surface.SurfaceDC(), kEmf, {0, 0, kSurface, kSurface});
  orvik::Memory_DC row;
  row.CreateSurface({kSquare, kSquare}, 24);
  for (auto _ : state) {
    surface.Draw(*row.SurfaceDC(), {0, 0, kSquare, kSquare}, orvik::platform::kSrcCopy);
    benchmark::DoNotOptimize(row.Bits()[0]);
  }
}

void BM_CopySurfaceBytes(benchmark::State& state) {
  const std::size_t bytes = static_cast<std::size_t>(kSurface) * kSurface * 3;
  std::vector<std::uint8_t> from(bytes, 224), to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}

void BM_ReadEmfFileOnly(benchmark::State& state) {
  std::vector<char> bytes(std::filesystem::file_size(kEmf));
  for (auto _ : state) {
    std::FILE* in = std::fopen(kEmf.c_str(), "rb");
    benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), in));
    std::fclose(in);
  }
}

BENCHMARK(BM_ReadEmfFileOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopySurfaceBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayThumbnailIntoSurface)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReduceSurfaceIntoSquare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ItemRowPaint)->ArgName("selected")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication application(argc, argv);
  prepare();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
