// Thumbnails of real items held against other programs that read EMF,
// which are too heavy to install for every run: scripts/check-interop.sh
// has this suite write the files (ORVIK_WRITE_INTEROP_THUMBNAILS=<folder>),
// converts them with each program into <folder>/<program>/<name>.png (or
// .bmp, as Wine's GDI writes them), and
// has this suite check those pictures (ORVIK_CHECK_INTEROP=<folder>).
// Without the variables both tests are skipped.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

#include "support/environment_scope.h"
#include "support/temp_folder.h"
#include "thumbs/render_thumbnail.h"
#include "thumbs/thumbnail_checks.h"

namespace orvik {
namespace {

using platform::Colour;
using platform::Rect;

// Which items the thumbnails are of; pictures are split into quadrants of
// known colours, so that what another program shows can be held against
// the source picture itself.
struct Item {
  const char* name;
  enum class Kind { Jpeg, Png, Bmp, TextFile, Folder } kind;
  std::int32_t width = 0, height = 0;
};
constexpr Item kItems[] = {
    {"wide_photo", Item::Kind::Jpeg, 1024, 512},
    {"tall_drawing", Item::Kind::Png, 256, 512},
    {"wide_scan", Item::Kind::Bmp, 1500, 1000},
    {"notes", Item::Kind::TextFile},
    {"folder", Item::Kind::Folder},
};

std::string item_path(const testing::TempFolder& folder, const Item& item) {
  const QImage picture = QImage::fromData(QByteArray::fromStdString(testing::quadrant_bmp(item.width, item.height)));
  const std::string base = folder.at(item.name);
  switch (item.kind) {
    case Item::Kind::Jpeg:
      EXPECT_TRUE(picture.save(QString::fromStdString(base + ".jpg"), "jpg", 95));
      return base + ".jpg";
    case Item::Kind::Png:
      EXPECT_TRUE(picture.save(QString::fromStdString(base + ".png"), "png"));
      return base + ".png";
    case Item::Kind::Bmp:
      return folder.write_file(std::string(item.name) + ".bmp", testing::quadrant_bmp(item.width, item.height));
    case Item::Kind::TextFile:
      return folder.write_file(std::string(item.name) + ".txt", "plain words\n");
    case Item::Kind::Folder:
      return folder.make_folder(item.name);
  }
  return "";
}

// Our own player's picture of the drawn area, on white: what every other
// program must show, since the suite holds our player against the source
// pictures and icons.
QImage played_on_white(const std::string& thumb) {
  const testing::PlayedThumbnail played(thumb, 0xFF);
  if (!played.played) return {};
  const Rect& area = *played.area;
  QImage image(area.width(), area.height(), QImage::Format_RGB32);
  for (std::int32_t y = 0; y < area.height(); ++y)
    for (std::int32_t x = 0; x < area.width(); ++x) {
      const Colour c = played.surface.at(area.left + x, area.top + y);
      image.setPixel(x, y, qRgb(platform::red_of(c), platform::green_of(c), platform::blue_of(c)));
    }
  return image;
}

// A converted picture with anything transparent laid on white. A program
// that lays the picture on a page (LibreOffice: A4 at 96 dpi) puts it in
// the page's middle at its own size, so that middle is the picture.
QImage shown_picture(const QImage& converted, QSize own_size) {
  const bool on_a_page = converted.width() > own_size.width() + 2 && converted.height() > own_size.height() + 2;
  const QSize size = on_a_page ? own_size : converted.size();
  QImage out(size, QImage::Format_RGB32);
  out.fill(Qt::white);
  QPainter painter(&out);
  painter.drawImage(QPoint(0, 0), converted,
                    QRect((converted.width() - size.width()) / 2, (converted.height() - size.height()) / 2,
                          size.width(), size.height()));
  return out;
}

Colour colour_at(const QImage& image, double fx, double fy) {
  const QRgb c = image.pixel(static_cast<int>(fx * image.width()), static_cast<int>(fy * image.height()));
  return platform::rgb(qRed(c), qGreen(c), qBlue(c));
}

// Whether `colour` lies, channel by channel and within a little, between
// the darkest and the lightest of the reference's colours around the same
// place (a 32nd of its width about it): what smoothing can make of them.
bool blend_of_neighbours(Colour colour, const QImage& reference, double fx, double fy) {
  const int cx = static_cast<int>(fx * reference.width()), cy = static_cast<int>(fy * reference.height());
  const int reach = std::max(1, reference.width() / 32);
  int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
  for (int y = std::max(0, cy - reach); y <= std::min(reference.height() - 1, cy + reach); ++y)
    for (int x = std::max(0, cx - reach); x <= std::min(reference.width() - 1, cx + reach); ++x) {
      const QRgb c = reference.pixel(x, y);
      const int channels[3] = {qRed(c), qGreen(c), qBlue(c)};
      for (int i = 0; i < 3; ++i) low[i] = std::min(low[i], channels[i]), high[i] = std::max(high[i], channels[i]);
    }
  const int channels[3] = {static_cast<int>(platform::red_of(colour)), static_cast<int>(platform::green_of(colour)),
                           static_cast<int>(platform::blue_of(colour))};
  constexpr int kLittle = 24;
  for (int i = 0; i < 3; ++i)
    if (channels[i] < low[i] - kLittle || channels[i] > high[i] + kLittle) return false;
  return true;
}

const char* folder_from(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

TEST(InteropThumbnails, WritesThumbnailsOfRealItems) {
  const char* out = folder_from("ORVIK_WRITE_INTEROP_THUMBNAILS");
  if (out == nullptr) GTEST_SKIP() << "ORVIK_WRITE_INTEROP_THUMBNAILS names no folder";
  testing::TempFolder items;
  const testing::EnvironmentScope cache{{{"XDG_CACHE_HOME", items.at("cache")}}};
  for (const Item& item : kItems)
    ASSERT_TRUE(RenderThumbnail(item_path(items, item), std::string(out) + "/" + item.name + ".emf")) << item.name;
}

TEST(InteropThumbnails, OtherProgramsShowTheItemsPictures) {
  const char* in = folder_from("ORVIK_CHECK_INTEROP");
  if (in == nullptr) GTEST_SKIP() << "ORVIK_CHECK_INTEROP names no folder";
  const QDir folder(QString::fromLocal8Bit(in));
  const QStringList programs = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  ASSERT_FALSE(programs.isEmpty()) << "no converted pictures in " << in;
  // The Linux build's thumbnails, and the Windows build's when it wrote any.
  const QStringList thumbnails = folder.entryList({QStringLiteral("*.emf")}, QDir::Files);
  ASSERT_GE(thumbnails.size(), static_cast<qsizetype>(std::size(kItems)));
  for (const QString& program : programs) {
    for (const QString& thumbnail : thumbnails) {
      const QString name = thumbnail.chopped(4);
      const std::string what = program.toStdString() + ", " + name.toStdString();
      const auto known = std::find_if(std::begin(kItems), std::end(kItems),
                                      [&](const Item& i) { return name == QLatin1String(i.name); });
      const Item item = known != std::end(kItems) ? *known : Item{"", Item::Kind::TextFile};
      const QImage reference = played_on_white(folder.filePath(thumbnail).toStdString());
      ASSERT_FALSE(reference.isNull()) << what;
      const QString base = folder.filePath(program + "/" + name);
      const QImage converted = QFile::exists(base + ".png") ? QImage(base + ".png") : QImage(base + ".bmp");
      ASSERT_FALSE(converted.isNull()) << what << ": no picture";
      const QImage shown = shown_picture(converted, reference.size());
      // The whole drawn area, in its proportions.
      const double aspect = double(shown.width()) / shown.height();
      const double expected_aspect = double(reference.width()) / reference.height();
      EXPECT_NEAR(aspect, expected_aspect, expected_aspect * 0.03) << what << ": " << shown.width() << "x"
                                                                    << shown.height();
      if (item.width > 0) {
        // The source picture's quadrants, each in its place.
        EXPECT_TRUE(testing::colours_near(colour_at(shown, 0.25, 0.25), testing::kTopLeft, 24)) << what;
        EXPECT_TRUE(testing::colours_near(colour_at(shown, 0.75, 0.25), testing::kTopRight, 24)) << what;
        EXPECT_TRUE(testing::colours_near(colour_at(shown, 0.25, 0.75), testing::kBottomLeft, 24)) << what;
        EXPECT_TRUE(testing::colours_near(colour_at(shown, 0.75, 0.75), testing::kBottomRight, 24)) << what;
      }
      // Everywhere on a grid, the same colours as our player, with room
      // for another hand's smoothing: a program that smooths an enlarged
      // icon blends the colours of neighbouring icon pixels.
      int differing = 0;
      constexpr int kGrid = 24;
      for (int gy = 0; gy < kGrid; ++gy)
        for (int gx = 0; gx < kGrid; ++gx) {
          const double fx = (gx + 0.5) / kGrid, fy = (gy + 0.5) / kGrid;
          differing += blend_of_neighbours(colour_at(shown, fx, fy), reference, fx, fy) ? 0 : 1;
        }
      EXPECT_LE(differing, kGrid * kGrid / 25) << what << ": grid points unlike our player's";
    }
  }
}

}  // namespace
}  // namespace orvik
