// A row paint as the item renderer does it: a 512 × 512 thumbnail EMF read
// from the page cache, played into an 80 × 56 surface, reduced into a
// 20 × 14 square. Beside it, in the same run: reading the file alone, Qt's
// smooth drawImage (bilinear), and decoding and scaling a PNG of the same
// picture with Qt; and the recorder writing one 512 × 512 thumbnail.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "draw/memory_dc.h"
#include "photo_like_picture.h"
#include "platform/metafile.h"

namespace {

const std::string kFolder = (std::filesystem::temp_directory_path() / "orvik-bench-emf").string();
const std::string kEmf = kFolder + "/thumb.emf";
const std::string kPng = kFolder + "/thumb.png";

const orvik::bench::PhotoLikePicture& picture() { return orvik::bench::photo_like_picture(); }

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
    painter.drawImage(QRect(0, 0, 80, 56), source);
    painter.end();
    benchmark::DoNotOptimize(target.bits());
  }
}

void BM_QtPngDecodeAndScale(benchmark::State& state) {
  for (auto _ : state) {
    QImageReader reader(QString::fromStdString(kPng));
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
  const QImage image = picture().image();
  const QString path = QString::fromStdString(kFolder + "/encoded.png");
  for (auto _ : state) image.save(path, "PNG");
}

BENCHMARK(BM_ReadEmfFileOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RowPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QtSmoothDrawImage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QtPngDecodeAndScale)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordThumbnail)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QtPngEncodeThumbnail)->Unit(benchmark::kMicrosecond);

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
