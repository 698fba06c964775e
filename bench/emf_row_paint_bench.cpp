// A row paint as the item renderer does it: a 512 × 512 thumbnail EMF read
// from the page cache, played into an 80 × 56 surface, reduced into a
// 20 × 14 square. Beside it, in the same run: reading the file alone, Qt's
// smooth drawImage (bilinear), and decoding and scaling a PNG of the same
// picture with Qt; and the recorder writing one 512 × 512 thumbnail.
// Then a whole item row of a 56 × 56 square as the list asks for it (a
// 224 × 224 surface area-averaged four times down, and the label), its
// steps alone, and as its floor a plain copy of the 224 × 224 surface.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "draw/memory_dc.h"
#include "odlb/odlb_item_renderer.h"
#include "platform/metafile.h"

namespace {

// One generated picture feeds everything here: main writes it once as an EMF and once as a PNG
// before the benchmark library runs, and the timed loops then read those files or the picture in
// memory. The two loops that write thumbnails use file names of their own, so the prepared inputs
// stay as they were. What a function sets up before its loop is left out of its figure; what it
// creates inside the loop is counted. Loops that produce pixels or bytes in memory hand a result
// to DoNotOptimize, so that the work cannot be dropped as unused.
const std::string kFolder = (std::filesystem::temp_directory_path() / "orvik-bench-emf").string();
const std::string kEmf = kFolder + "/thumb.emf";
const std::string kPng = kFolder + "/thumb.png";

// A photo-like 512 × 512 picture: smooth shading with fine texture, so
// that PNG cannot shrink it to nothing.
struct Picture {
  // A 40-byte bitmap header; the fields left at zero include the compression, which means plain
  // uncompressed pixels.
  std::vector<std::uint8_t> info = std::vector<std::uint8_t>(40, 0);
  // A row takes 512 * 3 = 1536 bytes, already a multiple of four as bitmap rows must be, so no
  // padding is needed.
  std::vector<std::uint8_t> bits = std::vector<std::uint8_t>(512 * 512 * 3);
  Picture() {
    // Header size, width and height; the positive height means that the rows are stored from the
    // bottom up.
    const std::int32_t header[] = {40, 512, 512};
    std::memcpy(info.data(), header, sizeof header);
    // One plane and 24 bits per pixel, 16-bit fields of which only the low byte needs setting.
    info[12] = 1, info[14] = 24;
    std::uint32_t noise = 12345;
    for (int y = 0; y < 512; ++y)
      for (int x = 0; x < 512; ++x) {
        // The fixed seed and the unsigned wrap-around give the same picture in every run; the
        // grain, 0 to 15, comes from higher bits because the lowest bits of such a generator
        // repeat quickly.
        noise = noise * 1103515245u + 12345u;
        std::uint8_t* p = &bits[(y * 512 + x) * 3];
        const int grain = static_cast<int>((noise >> 16) & 15);
        // Bytes go in blue, green, red order. The mask lets bright values wrap: x = 511 with grain
        // 15 gives 255 + 15 = 270, stored as 14.
        p[0] = static_cast<std::uint8_t>((x / 2 + grain) & 0xFF);
        p[1] = static_cast<std::uint8_t>((y / 2 + grain) & 0xFF);
        p[2] = static_cast<std::uint8_t>(((x + y) / 4 + grain) & 0xFF);
      }
  }
  // Source and target rectangles are the same size, so the picture is passed on unscaled.
  void draw(orvik::platform::DrawingContext& dc) const {
    dc.set_stretch_mode(orvik::platform::StretchMode::Halftone);
    dc.stretch_dib_bits({0, 0, 512, 512}, {0, 0, 512, 512}, bits.data(), info, orvik::platform::kSrcCopy);
  }
  QImage image() const {
    QImage out(512, 512, QImage::Format_RGB32);
    for (int y = 0; y < 512; ++y)
      for (int x = 0; x < 512; ++x) {
        // Turns the bottom-up rows over: y = 0 at the top of the image reads stored row 511.
        const std::uint8_t* p = &bits[((511 - y) * 512 + x) * 3];
        out.setPixel(x, y, qRgb(p[2], p[1], p[0]));
      }
    return out;
  }
};

const Picture& picture() {
  // Built on the first call, which prepare makes, so no timed loop pays for it.
  static const Picture p;
  return p;
}

void prepare() {
  std::filesystem::create_directories(kFolder);
  const auto recording = orvik::platform::create_metafile_recording(kEmf);
  picture().draw(recording->context());
  recording->close();
  picture().image().save(QString::fromStdString(kPng), "PNG");
}

void BM_RowPaint(benchmark::State& state) {
  orvik::Memory_DC row;
  row.CreateSurface({40, 20}, 24);
  for (auto _ : state) {
    // Created and released in every round, because the surface is part of what one row paint
    // costs.
    orvik::Memory_DC surface;
    surface.CreateSurface({80, 56}, 24);
    surface.FillBytes(224);
    orvik::PlayMetafileFit(*surface.SurfaceDC(), kEmf, {0, 0, 80, 56});
    surface.Draw(*row.SurfaceDC(), {0, 0, 20, 14}, orvik::platform::kSrcCopy);
    surface.ReleaseSurface();
    benchmark::DoNotOptimize(row.Bits()[0]);
  }
}

void BM_ReadEmfFileOnly(benchmark::State& state) {
  // The buffer is sized once, so a round is just open, read and close.
  std::vector<char> bytes(std::filesystem::file_size(kEmf));
  for (auto _ : state) {
    std::FILE* in = std::fopen(kEmf.c_str(), "rb");
    benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), in));
    std::fclose(in);
  }
}

void BM_QtSmoothDrawImage(benchmark::State& state) {
  const QImage source = picture().image();
  QImage target(80, 56, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Fills the whole 80 × 56 target, ignoring the picture's square shape.
    painter.drawImage(QRect(0, 0, 80, 56), source);
    painter.end();
    benchmark::DoNotOptimize(target.bits());
  }
}

void BM_QtPngDecodeAndScale(benchmark::State& state) {
  for (auto _ : state) {
    QImageReader reader(QString::fromStdString(kPng));
    // Keeping the aspect ratio makes this result 56 × 56, fewer pixels than the 80 × 56 drawn
    // above.
    const QImage scaled = reader.read().scaled(80, 56, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    benchmark::DoNotOptimize(scaled.constBits());
  }
}

void BM_RecordThumbnail(benchmark::State& state) {
  const std::string path = kFolder + "/recorded.emf";
  for (auto _ : state) {
    const auto recording = orvik::platform::create_metafile_recording(path);
    picture().draw(recording->context());
    recording->close();
  }
}

void BM_QtPngEncodeThumbnail(benchmark::State& state) {
  // Converted before the loop, leaving only the encoding and the file write to be timed.
  const QImage image = picture().image();
  const QString path = QString::fromStdString(kFolder + "/encoded.png");
  for (auto _ : state) image.save(path, "PNG");
}

constexpr std::int32_t kSquare = 56, kSurface = 4 * kSquare;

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

void BM_PlayThumbnailIntoItemSurface(benchmark::State& state) {
  for (auto _ : state) {
    orvik::Memory_DC surface;
    surface.CreateSurface({kSurface, kSurface}, 24);
    surface.FillBytes(224);
    orvik::PlayMetafileFit(*surface.SurfaceDC(), kEmf, {0, 0, kSurface, kSurface});
    benchmark::DoNotOptimize(surface.Bits()[0]);
  }
}

void BM_ReduceItemSurfaceIntoSquare(benchmark::State& state) {
  orvik::Memory_DC surface;
  surface.CreateSurface({kSurface, kSurface}, 24);
  // Played once up front, so that the loop times the reduction alone.
  orvik::PlayMetafileFit(*surface.SurfaceDC(), kEmf, {0, 0, kSurface, kSurface});
  orvik::Memory_DC row;
  row.CreateSurface({kSquare, kSquare}, 24);
  for (auto _ : state) {
    surface.Draw(*row.SurfaceDC(), {0, 0, kSquare, kSquare}, orvik::platform::kSrcCopy);
    benchmark::DoNotOptimize(row.Bits()[0]);
  }
}

void BM_CopyItemSurfaceBytes(benchmark::State& state) {
  // 224 * 224 * 3 = 150,528 bytes.
  const std::size_t bytes = static_cast<std::size_t>(kSurface) * kSurface * 3;
  std::vector<std::uint8_t> from(bytes, 224), to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    // Makes the copied bytes count as read, so that the memcpy has to be carried out each round.
    benchmark::ClobberMemory();
  }
}

BENCHMARK(BM_ReadEmfFileOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RowPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QtSmoothDrawImage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QtPngDecodeAndScale)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordThumbnail)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QtPngEncodeThumbnail)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyItemSurfaceBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayThumbnailIntoItemSurface)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReduceItemSurfaceIntoSquare)->Unit(benchmark::kMicrosecond);
// Runs twice, as an unselected row (0) and a selected one (1).
BENCHMARK(BM_ItemRowPaint)->ArgName("selected")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Must come before the application object, which chooses its platform plugin when constructed;
  // the final 0 keeps a value the caller has already set.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication application(argc, argv);
  // Has to precede the run, since the benchmarks open these files without creating them.
  prepare();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
