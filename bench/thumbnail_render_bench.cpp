// Making one thumbnail (picture read, fitted into the 512 box, EMF written)
// on a 12-MP JPEG, a 3-MP PNG and a BMP, beside Qt's own reduced-size decode
// of the same file and vipsthumbnail of it, in the same run; a picture
// already in the shared thumbnail cache beside reading and decoding that
// PNG. With "--peak ours|qt FILE" it renders once and prints the memory the
// rendering added at its peak, for the script to compare.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QCryptographicHash>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/shell_picture.h"
#include "thumbs/render_thumbnail.h"

namespace {

const std::filesystem::path kFolder = std::filesystem::temp_directory_path() / "orvik-bench-thumbnails";
const std::string kCache = (kFolder / "cache").string();

struct Picture {
  const char* name;
  int width, height;
  const char* format;
};
constexpr Picture kPictures[] = {{"photo.jpg", 4000, 3000, "jpg"}, {"scan.png", 2000, 1500, "png"},
                                 {"plain.bmp", 1600, 1200, "bmp"}};

std::string path_of(const Picture& p) { return (kFolder / p.name).string(); }

// Photo-like content: shading with grain, so that no format shrinks it to
// nothing.
void make_pictures() {
  std::filesystem::create_directories(kFolder);
  for (const Picture& p : kPictures) {
    if (std::filesystem::exists(path_of(p))) continue;
    QImage image(p.width, p.height, QImage::Format_RGB32);
    std::uint32_t noise = 12345;
    for (int y = 0; y < p.height; ++y) {
      auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < p.width; ++x) {
        noise = noise * 1103515245u + 12345u;
        const int grain = static_cast<int>((noise >> 16) & 15);
        row[x] = qRgb((x / 8 + grain) & 0xFF, (y / 8 + grain) & 0xFF, ((x + y) / 16 + grain) & 0xFF);
      }
    }
    image.save(QString::fromStdString(path_of(p)), p.format, 90);
  }
}

void clear_cache() { std::filesystem::remove_all(kCache); }

void BM_OrvikThumbnail(benchmark::State& state) {
  const Picture& picture = kPictures[state.range(0)];
  const std::string thumb = (kFolder / "thumb.emf").string();
  for (auto _ : state) {
    state.PauseTiming();
    clear_cache();  // every round decodes the picture itself
    state.ResumeTiming();
    if (!orvik::RenderThumbnail(path_of(picture), thumb)) state.SkipWithError("no thumbnail");
  }
  state.SetLabel(picture.name);
}

void BM_QtReducedDecode(benchmark::State& state) {
  const Picture& picture = kPictures[state.range(0)];
  for (auto _ : state) {
    QImageReader reader(QString::fromStdString(path_of(picture)));
    reader.setScaledSize(reader.size().scaled(512, 512, Qt::KeepAspectRatio));
    QImage image = reader.read();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetLabel(picture.name);
}

// A process per picture, as a program that asks it for one thumbnail pays.
void BM_Vipsthumbnail(benchmark::State& state) {
  const Picture& picture = kPictures[state.range(0)];
  const std::string command = "vipsthumbnail '" + path_of(picture) + "' -s 512 -o '" + (kFolder / "vips-%s.png").string() +
                              "' 2>/dev/null";
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) state.SkipWithError("vipsthumbnail failed (install libvips-tools)");
  state.SetLabel(picture.name);
}

// The cache holds the large thumbnail that the first render left.
void BM_OrvikFromSharedCache(benchmark::State& state) {
  const std::string photo = path_of(kPictures[0]);
  clear_cache();
  orvik::platform::extract_shell_thumbnail(photo, {512, 512});
  for (auto _ : state) benchmark::DoNotOptimize(orvik::platform::extract_shell_thumbnail(photo, {512, 512}));
}

void BM_QtDecodeCachedPng(benchmark::State& state) {
  const QByteArray uri = QUrl::fromLocalFile(QString::fromStdString(path_of(kPictures[0]))).toEncoded();
  const QString png = QString::fromStdString(kCache + "/thumbnails/large/") +
                      QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex() + ".png";
  if (!std::filesystem::exists(png.toStdString())) orvik::platform::extract_shell_thumbnail(path_of(kPictures[0]), {512, 512});
  for (auto _ : state) {
    QImage image = QImageReader(png).read();
    if (image.isNull()) state.SkipWithError("no cached thumbnail");
    benchmark::DoNotOptimize(image.constBits());
  }
}

BENCHMARK(BM_OrvikThumbnail)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtReducedDecode)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Vipsthumbnail)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrvikFromSharedCache)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QtDecodeCachedPng)->Unit(benchmark::kMicrosecond);

long peak_kilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

long current_kilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// The memory one rendering adds above what the process held before it.
int measure_peak(const std::string& mode, const std::string& file) {
  const long before = current_kilobytes();
  if (mode == "ours") {
    if (!orvik::RenderThumbnail(file, (kFolder / "peak.emf").string())) return 1;
  } else {
    QImageReader reader(QString::fromStdString(file));
    reader.setScaledSize(reader.size().scaled(512, 512, Qt::KeepAspectRatio));
    if (reader.read().isNull()) return 1;
  }
  std::printf("%s peak added %ld KB\n", mode.c_str(), peak_kilobytes() - before);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("XDG_CACHE_HOME", kCache.c_str(), 1);  // never the user's own cache
  QGuiApplication application(argc, argv);
  // Before the pictures are made, whose making peaks far higher.
  if (argc == 4 && std::strcmp(argv[1], "--peak") == 0) {
    clear_cache();
    return measure_peak(argv[2], argv[3]);
  }
  make_pictures();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
