// The Linux desktop's pictures of items: the shared thumbnail cache, Qt's
// readers, our metafile player and the icon theme, and what every kind of
// bad item is answered with.
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QIcon>
#include <QCryptographicHash>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QUrl>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/path_primitives.h"
#include "platform/emf/emf_records.h"
#include "platform/posix/png_text.h"
#include "platform/emf/recorder.h"
#include "platform/shell_picture.h"
#include "support/emf_test_files.h"
#include "support/environment_scope.h"
#include "support/temp_folder.h"
#include "thumbs/render_thumbnail.h"
#include "thumbs/thumbnail_checks.h"

namespace orvik {
namespace {

namespace emf = platform::emf;
using platform::Rect;

QImage quadrant_image(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const platform::Colour c = y < height / 2 ? (x < width / 2 ? testing::kTopLeft : testing::kTopRight)
                                                : (x < width / 2 ? testing::kBottomLeft : testing::kBottomRight);
      image.setPixel(x, y, qRgb(platform::red_of(c), platform::green_of(c), platform::blue_of(c)));
    }
  return image;
}

std::string save(const QImage& image, const std::string& path, const char* format) {
  EXPECT_TRUE(image.save(QString::fromLocal8Bit(path.c_str()), format)) << path;
  return path;
}

std::uint32_t crc32_of(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (unsigned char b : bytes) {
    crc ^= b;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

void put_big_endian(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

std::string chunk(const std::string& type_and_data) {
  std::string out;
  put_big_endian(out, static_cast<std::uint32_t>(type_and_data.size() - 4));
  out += type_and_data;
  put_big_endian(out, crc32_of(type_and_data));
  return out;
}

// A PNG of `image` with tEXt chunks right after its header chunk, built
// here byte by byte rather than by the code under test.
std::string png_with_text(const QImage& image, const std::vector<std::pair<std::string, std::string>>& text) {
  QByteArray encoded;
  QBuffer buffer(&encoded);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(QImageWriter(&buffer, "png").write(image));
  std::string png = encoded.toStdString();
  std::string chunks;
  for (const auto& [key, value] : text) chunks += chunk("tEXt" + key + std::string(1, '\0') + value);
  return png.insert(33, chunks);  // signature 8, IHDR chunk 25
}

// The URI and cache name as another program computes them, through Qt's
// URL class rather than our own encoding.
QByteArray cache_name_of(const std::string& path) {
  const QByteArray uri = QUrl::fromLocalFile(QString::fromLocal8Bit(path.c_str())).toEncoded();
  return QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex() + ".png";
}

long long modify_time_of(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? static_cast<long long>(status.st_mtim.tv_sec) : -1;
}

class DesktopPictureTest : public ::testing::Test {
 protected:
  std::string cache_file(const char* size, const std::string& item) const {
    return folder.at("cache/thumbnails/") + size + "/" + cache_name_of(item).toStdString();
  }
  // A thumbnail of one solid colour in the shared cache, as a file manager
  // would have left it.
  void put_in_cache(const char* size, const std::string& item, const QByteArray& uri, const QString& time,
                    QColor colour) const {
    const std::string file = cache_file(size, item);
    ASSERT_TRUE(std::filesystem::create_directories(std::filesystem::path(file).parent_path()) ||
                std::filesystem::is_directory(std::filesystem::path(file).parent_path()));
    QImage image(256, 128, QImage::Format_RGB32);
    image.fill(colour);
    std::vector<std::pair<std::string, std::string>> text;
    if (!uri.isNull()) text.emplace_back("Thumb::URI", uri.toStdString());
    if (!time.isNull()) text.emplace_back("Thumb::MTime", time.toStdString());
    std::ofstream(file, std::ios::binary) << png_with_text(image, text);
  }

  testing::TempFolder folder;
  testing::EnvironmentScope cache{{{"XDG_CACHE_HOME", folder.at("cache")}}};
};

// The colour of the middle of a thumbnail's picture.
platform::Colour middle_of(const std::unique_ptr<platform::DibSection>& dib) {
  const platform::Size size = dib->size();
  const std::uint8_t* p = dib->bits() + (static_cast<std::size_t>(size.height / 2) * size.width + size.width / 2) * 4;
  return platform::rgb(p[2], p[1], p[0]);
}

TEST_F(DesktopPictureTest, TheSharedCacheIsUsedOnlyWhenItsUriAndTimeMatch) {
  const std::string item = save(quadrant_image(800, 400), folder.at("a photo.png"), "png");
  const QByteArray uri = QUrl::fromLocalFile(QString::fromStdString(item)).toEncoded();
  const QString time = QString::number(modify_time_of(item));
  const QColor magenta(250, 0, 250);
  struct Case {
    const char* name;
    const char* size;
    QByteArray uri;
    QString time;
    bool used;
  } cases[] = {
      {"match in x-large", "x-large", uri, time, true},
      {"match in normal", "normal", uri, time, true},
      {"other time", "x-large", uri, QString::number(modify_time_of(item) - 1), false},
      {"other uri", "x-large", uri + "x", time, false},
      {"no time", "x-large", uri, QString(), false},
      {"no uri", "large", QByteArray(), time, false},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(folder.at("cache"));
    put_in_cache(c.size, item, c.uri, c.time, magenta);
    const auto dib = platform::extract_shell_thumbnail(item, {512, 512});
    ASSERT_TRUE(dib) << c.name;
    // Our own decode has the quadrants; the cached thumbnail is all magenta.
    EXPECT_EQ(middle_of(dib) == platform::rgb(250, 0, 250), c.used) << c.name;
  }
}

TEST_F(DesktopPictureTest, ADecodedPictureLeavesItsLargeThumbnailForOtherPrograms) {
  const std::string item = save(quadrant_image(1200, 600), folder.at("wide.png"), "png");
  const auto dib = platform::extract_shell_thumbnail(item, {512, 512});
  ASSERT_TRUE(dib);
  EXPECT_EQ(dib->size(), (platform::Size{512, 256}));
  const std::string large = cache_file("large", item);
  struct stat status {};
  ASSERT_EQ(::stat(large.c_str(), &status), 0) << large;
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  const std::string bytes = testing::file_bytes(large);
  const auto text = platform::posix::read_png_text({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  ASSERT_TRUE(text);
  EXPECT_EQ(platform::posix::png_text_value(*text, "Thumb::URI"),
            QUrl::fromLocalFile(QString::fromStdString(item)).toEncoded().toStdString());
  EXPECT_EQ(platform::posix::png_text_value(*text, "Thumb::MTime"), std::to_string(modify_time_of(item)));
  EXPECT_EQ(QImageReader(QString::fromStdString(large)).size(), QSize(256, 128));
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(std::filesystem::path(large).parent_path()),
                          std::filesystem::directory_iterator()),
            1);
}

// What each kind of item, good or bad, is drawn as.
enum class Outcome { Picture, Icon, Nothing };

Outcome outcome_of(const std::string& thumb, bool rendered) {
  if (!rendered) return testing::present(thumb) ? Outcome::Picture : Outcome::Nothing;  // a file would be wrong
  const std::vector<std::uint32_t> types = testing::record_types(testing::metafile_bytes(thumb));
  if (testing::count_of(types, 0) != 0 || testing::count_of(types, emf::kAlphaBlend) != 0) return Outcome::Picture;
  if (testing::count_of(types, emf::kStretchDIBits) != 1) return Outcome::Nothing;
  // An icon is cut out of its transparent ground by a clip path.
  return testing::count_of(types, emf::kSelectClipPath) == 1 ? Outcome::Icon : Outcome::Picture;
}

// A PNG signature and a valid header chunk claiming the size, and nothing
// after: a decoder that believed it would allocate the whole picture.
std::string png_header_claiming(std::uint32_t width, std::uint32_t height) {
  std::string header("IHDR", 4);
  put_big_endian(header, width);
  put_big_endian(header, height);
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk(header);
}

// A real JPEG whose frame header is rewritten to claim `width` × `height`,
// cut off after a few kilobytes: a decoder that believed it would shrink
// and decode 101 megapixels of grey.
std::string jpeg_claiming(const std::string& jpeg, std::uint16_t width, std::uint16_t height) {
  std::string out = jpeg.substr(0, 4096);
  const std::size_t sof = out.find("\xff\xc0");
  EXPECT_NE(sof, std::string::npos);
  if (sof == std::string::npos) return out;
  out[sof + 5] = static_cast<char>(height >> 8), out[sof + 6] = static_cast<char>(height & 0xFF);
  out[sof + 7] = static_cast<char>(width >> 8), out[sof + 8] = static_cast<char>(width & 0xFF);
  return out;
}

TEST_F(DesktopPictureTest, EveryKindOfItemGetsItsPictureItsIconOrNothing) {
  const std::string jpeg = save(quadrant_image(640, 480), folder.at("whole.jpg"), "jpg");
  const std::string jpeg_bytes = testing::file_bytes(jpeg);
  const std::string png = save(quadrant_image(64, 64), folder.at("real.png"), "png");
  const std::string emf_item = folder.write_file("drawing.emf", [] {
    const std::vector<std::uint8_t> bytes = testing::emf_file({testing::stretch_dib_record(
        4, 4, platform::rgb(0, 120, 255), {0, 0, 100, 100})});
    return std::string(bytes.begin(), bytes.end());
  }());
  ASSERT_EQ(::mkfifo(folder.at("fifo.png").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("/dev/zero", folder.at("device.png").c_str()), 0);
  ASSERT_EQ(::symlink(folder.at("loop-b.png").c_str(), folder.at("loop-a.png").c_str()), 0);
  ASSERT_EQ(::symlink(folder.at("loop-a.png").c_str(), folder.at("loop-b.png").c_str()), 0);
  folder.write_file("\x95\x5c.bmp", testing::quadrant_bmp(64, 32));     // Shift-JIS bytes, not UTF-8
  folder.write_file("bad-\xff\xfe.bmp", testing::quadrant_bmp(64, 32));  // no encoding at all
  folder.write_file("folder/inside.txt", "x");

  struct Case {
    const char* name;
    std::string item;
    Outcome expected;
  } cases[] = {
      {"jpeg", jpeg, Outcome::Picture},
      {"emf drawing", emf_item, Outcome::Picture},
      {"png named jpg", folder.write_file("lying.jpg", testing::file_bytes(png)), Outcome::Picture},
      {"cp932 name", folder.at("\x95\x5c.bmp"), Outcome::Picture},
      {"invalid utf-8 name", folder.at("bad-\xff\xfe.bmp"), Outcome::Picture},
      {"text file", folder.write_file("notes.txt", "plain words\n"), Outcome::Icon},
      {"folder", folder.at("folder"), Outcome::Icon},
      {"zero bytes", folder.write_file("empty.png", ""), Outcome::Icon},
      {"truncated jpeg", folder.write_file("cut.jpg", jpeg_bytes.substr(0, 200)), Outcome::Icon},
      {"jpeg claiming 101 MP", folder.write_file("claims.jpg", jpeg_claiming(jpeg_bytes, 10100, 10000)), Outcome::Icon},
      {"jpeg claiming 99 MP", folder.write_file("claims99.jpg", jpeg_claiming(jpeg_bytes, 9900, 10000)), Outcome::Picture},
      {"60000 x 60000 header", folder.write_file("huge.png", png_header_claiming(60000, 60000)), Outcome::Icon},
      {"text named png", folder.write_file("text.png", "not a picture at all"), Outcome::Icon},
      {"fifo named png", folder.at("fifo.png"), Outcome::Icon},
      {"device named png", folder.at("device.png"), Outcome::Icon},
      {"corrupt emf", folder.write_file("broken.emf", std::string("\x01\0\0\0\x6c\0\0\0", 8) + "junk"), Outcome::Icon},
      {"corrupt wmf", folder.write_file("broken.wmf", "\xd7\xcd\xc6\x9a garbage"), Outcome::Icon},
      {"link loop", folder.at("loop-a.png"), Outcome::Nothing},
      {"vanished", folder.at("gone.png"), Outcome::Nothing},
  };
  for (const Case& c : cases) {
    const std::string thumb = folder.at(std::string("thumb-") + c.name + ".emf");
    const bool rendered = RenderThumbnail(c.item, thumb);
    EXPECT_EQ(outcome_of(thumb, rendered), c.expected) << c.name;
    EXPECT_FALSE(testing::present(PartialThumbnailName(thumb))) << c.name;
  }
}

TEST_F(DesktopPictureTest, ATurnedPhotoIsShownUprightAndFitted) {
  // A plain JPEG of a wide picture, then an EXIF block saying "turn it a
  // quarter clockwise to show it" (orientation 6), built byte by byte.
  const std::string plain = testing::file_bytes(save(quadrant_image(1000, 500), folder.at("plain.jpg"), "jpg"));
  const std::string exif = std::string("Exif\0\0II*\0\x08\0\0\0", 14) + std::string("\x01\0", 2) +
                           std::string("\x12\x01\x03\0\x01\0\0\0\x06\0\0\0", 12) + std::string(4, '\0');
  const std::string segment = std::string("\xff\xe1", 2) + static_cast<char>((exif.size() + 2) >> 8) +
                              static_cast<char>((exif.size() + 2) & 0xFF) + exif;
  const std::string item = folder.write_file("turned.jpg", plain.substr(0, 2) + segment + plain.substr(2));
  const auto dib = platform::extract_shell_thumbnail(item, {512, 512});
  ASSERT_TRUE(dib);
  ASSERT_EQ(dib->size(), (platform::Size{256, 512}));
  // Turned clockwise: the stored bottom left is now the top left.
  const auto at = [&](int x, int y) {
    const std::uint8_t* p = dib->bits() + (static_cast<std::size_t>(511 - y) * 256 + x) * 4;
    return platform::rgb(p[2], p[1], p[0]);
  };
  EXPECT_TRUE(testing::colours_near(at(64, 128), testing::kBottomLeft, 24));
  EXPECT_TRUE(testing::colours_near(at(192, 128), testing::kTopLeft, 24));
  EXPECT_TRUE(testing::colours_near(at(64, 384), testing::kBottomRight, 24));
  EXPECT_TRUE(testing::colours_near(at(192, 384), testing::kTopRight, 24));
}

TEST_F(DesktopPictureTest, AnIconKeepsItsPixelsAndItsTransparency) {
  const QImage source(QStringLiteral("/usr/share/icons/Adwaita/512x512/mimetypes/text-x-generic.png"));
  ASSERT_FALSE(source.isNull()) << "adwaita-icon-theme is installed by scripts/setup.sh";
  const std::string thumb = folder.at("notes.emf");
  ASSERT_TRUE(RenderThumbnail(folder.write_file("notes.txt", "plain words\n"), thumb));
  const std::vector<std::uint32_t> types = testing::record_types(testing::metafile_bytes(thumb));
  // One bitmap inside one clip path, which every reader of the file draws.
  EXPECT_EQ(testing::count_of(types, emf::kStretchDIBits), 1u);
  EXPECT_EQ(testing::count_of(types, emf::kSelectClipPath), 1u);
  EXPECT_EQ(testing::count_of(types, emf::kAlphaBlend), 0u);
  const testing::PlayedThumbnail played(thumb, 0x80);
  ASSERT_TRUE(played.played);
  EXPECT_EQ(*played.area, (Rect{0, 0, 512, 512}));
  // The theme's own picture cut out of the same grey by hand: its pixels
  // at least half opaque in their own colours, the others grey. The frame
  // that ends at the last pixel plays a little larger, so a pixel may show
  // its neighbour.
  const auto cut_out = [&](int x, int y) {
    const QColor c = source.pixelColor(std::clamp(x, 0, 511), std::clamp(y, 0, 511));
    return c.alpha() >= 128 ? platform::rgb(c.red(), c.green(), c.blue()) : platform::Colour{0x808080};
  };
  int transparent = 0, soft = 0;
  for (int y = 8; y < 512; y += 6)
    for (int x = 8; x < 512; x += 6) {
      const platform::Colour shown = played.surface.at(x, y);
      bool matched = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) matched = matched || testing::colours_near(shown, cut_out(x + dx, y + dy), 4);
      EXPECT_TRUE(matched) << x << "," << y << ": " << std::hex << shown << " for " << cut_out(x, y);
      const int alpha = source.pixelColor(x, y).alpha();
      transparent += alpha == 0;
      soft += alpha > 0 && alpha < 255;
    }
  // The samples do cross the icon's clear parts and its soft edges.
  EXPECT_GT(transparent, 20);
  EXPECT_GT(soft, 5);
}

// Items of one type share their icon, whichever comes first; other types
// and folders have icons of their own.
TEST_F(DesktopPictureTest, EachTypeOfItemKeepsItsOwnIcon) {
  const auto icon_bytes = [&](const std::string& item) {
    const std::string thumb = folder.at(file_part(item) + ".icon.emf");
    EXPECT_TRUE(RenderThumbnail(item, thumb)) << item;
    return testing::file_bytes(thumb);
  };
  folder.write_file("box/inside.txt", "x");
  const std::string text = icon_bytes(folder.write_file("first.txt", "words\n"));
  const std::string box = icon_bytes(folder.at("box"));
  const std::string picture = icon_bytes(folder.write_file("empty.png", ""));
  EXPECT_EQ(icon_bytes(folder.write_file("second.txt", "more words\n")), text);
  EXPECT_EQ(icon_bytes(folder.at("box/inside.txt")), text);
  EXPECT_NE(box, text);
  EXPECT_NE(picture, text);
  EXPECT_NE(picture, box);

  // A change of theme is not answered with the earlier theme's picture:
  // hicolor has no icon for text at all.
  const QString theme = QIcon::themeName();
  QIcon::setThemeName(QStringLiteral("hicolor"));
  const std::string in_hicolor = folder.at("third.txt.icon.emf");
  const bool rendered_in_hicolor = RenderThumbnail(folder.write_file("third.txt", "words\n"), in_hicolor);
  QIcon::setThemeName(theme);
  EXPECT_FALSE(rendered_in_hicolor && testing::file_bytes(in_hicolor) == text);
  EXPECT_EQ(icon_bytes(folder.write_file("fourth.txt", "words\n")), text);
}

TEST_F(DesktopPictureTest, DesktopThumbnailersRunAsProgramsWithATimeLimit) {
  const std::string png = save(quadrant_image(300, 200), folder.at("made.png"), "png");
  // An item of a type Qt cannot read, with a name a shell would split.
  const std::string item = folder.write_file("table; touch hacked.csv", "a,b\n1,2\n");
  struct Case {
    const char* name;
    std::string script;
    Outcome expected;
  } cases[] = {
      {"writes its picture", "[ \"$1\" = '" + item + "' ] && cp '" + png + "' \"$2\"", Outcome::Picture},
      {"hangs, then writes", "sleep 6; cp '" + png + "' \"$2\"", Outcome::Icon},
      {"fails after writing", "cp '" + png + "' \"$2\"; exit 1", Outcome::Icon},
      {"writes garbage", "echo garbage > \"$2\"", Outcome::Icon},
  };
  const testing::EnvironmentScope scope({{"XDG_DATA_HOME", folder.at("data")}, {"TMPDIR", folder.at("tmp")}});
  std::filesystem::create_directories(folder.at("tmp"));
  for (const Case& c : cases) {
    const std::string script = folder.write_file("thumbnailer.sh", "#!/bin/sh\n" + c.script + "\n");
    ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
    folder.write_file("data/thumbnailers/test.thumbnailer",
                      "[Thumbnailer Entry]\nExec=" + script + " %i %o\nMimeType=text/csv;\n");
    const std::string thumb = folder.at(std::string("thumb-") + c.name + ".emf");
    EXPECT_EQ(outcome_of(thumb, RenderThumbnail(item, thumb)), c.expected) << c.name;
    EXPECT_TRUE(std::filesystem::is_empty(folder.at("tmp"))) << c.name << ": its private folder stays";
  }
  EXPECT_FALSE(testing::present(folder.at("hacked.csv")));
}

}  // namespace
}  // namespace orvik
