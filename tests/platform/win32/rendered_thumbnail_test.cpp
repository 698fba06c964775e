// Whole thumbnails of real items made by the real shell (under Wine every
// item takes the icon path), then played by GDI into a DIB: the file must be
// a complete metafile whose pixels are the item's icon stretched over the
// whole box, with the icon's transparent parts showing what lies below.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/path_primitives.h"
#include "platform/emf/emf_records.h"
#include "platform/emf/file_reader.h"
#include "platform/metafile.h"
#include "platform/win32/gdi_context.h"
#include "platform/win32/owned_icon.h"
#include "support/emf_scenes.h"
#include "support/temp_folder.h"
#include "thumbs/render_thumbnail.h"
#include "thumbs/thumbnail_checks.h"

namespace orvik::platform::win32 {
namespace {

namespace emf = platform::emf;
using orvik::testing::Surface;

constexpr std::uint8_t kGrey = 0x80;
constexpr std::uint8_t kDark = 0x20;
constexpr Rect kBox{0, 0, 512, 512};

std::string this_program() {
  char module[MAX_PATH] = {};
  return ::GetModuleFileNameA(nullptr, module, MAX_PATH) > 0 ? module : "";
}

// What GDI itself draws for `icon` stretched over the whole of `surface`.
bool draw_directly(HICON icon, Surface& surface) {
  HDC dc = dynamic_cast<GdiContext&>(surface.dc()).handle();
  return ::DrawIconEx(dc, 0, 0, icon, surface.width, surface.height, 0, nullptr, DI_NORMAL) != FALSE;
}

// The shell's own icon of `item`, asked for as the renderer asks.
HICON shell_icon_of(const std::string& item) {
  SHFILEINFOA info = {};
  ::SHGetFileInfoA(item.c_str(), 0, &info, sizeof info, SHGFI_ICON);
  return info.hIcon;
}

Size colour_size_of(HICON icon) {
  ICONINFO info = {};
  if (!::GetIconInfo(icon, &info)) return {0, 0};
  BITMAP colour = {};
  const bool measured = info.hbmColor != nullptr && ::GetObjectA(info.hbmColor, sizeof colour, &colour) != 0;
  if (info.hbmColor != nullptr) ::DeleteObject(info.hbmColor);
  if (info.hbmMask != nullptr) ::DeleteObject(info.hbmMask);
  return measured ? Size{colour.bmWidth, colour.bmHeight} : Size{0, 0};
}

class RenderedThumbnail : public ::testing::Test {
 protected:
  orvik::testing::TempFolder folder;
};

TEST_F(RenderedThumbnail, RealItemsBecomeWholeMetafilesOfTheirShellIcons) {
  struct Case {
    const char* what;
    std::string item;
  } const cases[] = {
      {"this program", this_program()},
      {"text file", folder.write_file("notes.txt", "plain words\r\n")},
      {"folder", folder.make_folder("pictures")},
  };
  for (const Case& c : cases) {
    const std::string thumb = folder.at(std::string(c.what) + ".emf");
    ASSERT_TRUE(RenderThumbnail(c.item, thumb)) << c.what;
    EXPECT_FALSE(path_exists(PartialThumbnailName(thumb).c_str())) << c.what;

    // A complete file: header, records that walk to the end, and the icon
    // recorded once, as one bitmap inside one clip path.
    const std::vector<std::uint8_t> bytes = orvik::testing::metafile_bytes(thumb);
    const std::optional<emf::Header> header = emf::read_header(bytes);
    ASSERT_TRUE(header) << c.what;
    EXPECT_EQ(header->bytes, bytes.size()) << c.what;
    const std::vector<std::uint32_t> types = orvik::testing::record_types(bytes);
    ASSERT_FALSE(types.empty()) << c.what;
    EXPECT_EQ(types.back(), emf::kEof) << c.what;
    EXPECT_EQ(header->records, types.size()) << c.what;
    EXPECT_EQ(orvik::testing::count_of(types, emf::kStretchDIBits), 1u) << c.what;
    EXPECT_EQ(orvik::testing::count_of(types, emf::kSelectClipPath), 1u) << c.what;
    EXPECT_EQ(orvik::testing::count_of(types, emf::kAlphaBlend), 0u) << c.what;

    // The shell's icon is square, so the fitting rule stretches it over
    // the whole box.
    const OwnedIcon icon(shell_icon_of(c.item));
    ASSERT_NE(icon.get(), nullptr) << c.what;
    const Size icon_size = colour_size_of(icon.get());
    ASSERT_GT(icon_size.width, 0) << c.what;
    ASSERT_EQ(icon_size.width, icon_size.height) << c.what;

    // GDI's own drawing of the icon over both grounds; where it blends a
    // soft edge, the recording's cut-out may show either.
    Surface on_grey(512, 512, 24, kGrey), on_dark(512, 512, 24, kDark);
    ASSERT_TRUE(draw_directly(icon.get(), on_grey) && draw_directly(icon.get(), on_dark)) << c.what;
    const orvik::testing::Firmness firmness =
        orvik::testing::firm_pixels(on_grey, rgb(kGrey, kGrey, kGrey), on_dark, rgb(kDark, kDark, kDark), 2);
    EXPECT_LT(firmness.soft, 512 * 512 / 4) << c.what;
    for (const std::uint8_t background : {kGrey, kDark}) {
      const orvik::testing::PlayedThumbnail played(thumb, background);
      ASSERT_TRUE(played.played) << c.what;
      EXPECT_EQ(*played.area, kBox) << c.what;
      const Surface& expected = background == kGrey ? on_grey : on_dark;
      EXPECT_EQ(orvik::testing::unmatched_firm_pixels(expected, played.surface, firmness, 8, 1), 0)
          << c.what << " on " << +background;
      const Colour ground = rgb(background, background, background);
      const std::int32_t shown = played.surface.count_of(ground, 2);
      // Some of the box is icon, some of it is the icon's clear parts.
      EXPECT_LT(shown, 512 * 512 * 9 / 10) << c.what << " on " << +background;
      EXPECT_GT(shown, 512 * 512 / 50) << c.what << " on " << +background;
    }
  }
}

TEST_F(RenderedThumbnail, ThisProgramsIconLandsStretchedSixteenTimes) {
  const std::string thumb = folder.at("program.emf");
  ASSERT_TRUE(RenderThumbnail(this_program(), thumb));
  const orvik::testing::PlayedThumbnail played(thumb, kGrey);
  ASSERT_TRUE(played.played);
  // Places on the program's 32 × 32 icon (a blue tile with three white
  // rows, each with an orange, a green or a red square, and transparent
  // corners), where each icon pixel covers 16 × 16 pixels of the box.
  struct Sample {
    const char* what;
    std::int32_t icon_x, icon_y;
    Colour colour;
  } const samples[] = {
      {"tile", 2, 16, rgb(0x2f, 0x6f, 0xb5)},
      {"first row's square", 7, 7, rgb(0xf2, 0xa3, 0x3a)},
      {"second row's square", 7, 15, rgb(0x5b, 0xb3, 0x6a)},
      {"third row's square", 7, 23, rgb(0xd9, 0x53, 0x4f)},
      {"a row", 26, 6, rgb(0xff, 0xff, 0xff)},
      {"top left corner", 0, 0, rgb(kGrey, kGrey, kGrey)},
      {"bottom right corner", 31, 31, rgb(kGrey, kGrey, kGrey)},
  };
  for (const Sample& s : samples) {
    const Colour at = played.surface.at(s.icon_x * 16 + 8, s.icon_y * 16 + 8);
    EXPECT_TRUE(orvik::testing::colours_near(at, s.colour, 8)) << s.what << ": " << std::hex << at;
  }
}

// Thumbnails of real items rendered by this build, for the programs that
// scripts/check-interop.sh holds them against: ORVIK_WRITE_INTEROP_THUMBNAILS
// =<folder> writes <folder>/windows_<item>.emf. Skipped without the variable.
TEST(GdiRendersThumbnailsForOthers, WritesThumbnailsOfRealItems) {
  const char* out = std::getenv("ORVIK_WRITE_INTEROP_THUMBNAILS");
  if (out == nullptr || *out == '\0') GTEST_SKIP() << "ORVIK_WRITE_INTEROP_THUMBNAILS names no folder";
  orvik::testing::TempFolder items;
  const std::pair<const char*, std::string> cases[] = {
      {"program", this_program()},
      {"notes", items.write_file("notes.txt", "plain words\r\n")},
      {"folder", items.make_folder("pictures")},
  };
  for (const auto& [name, item] : cases)
    EXPECT_TRUE(RenderThumbnail(item, std::string(out) + "\\windows_" + name + ".emf")) << name;
}

// Files written elsewhere (the Linux build's thumbnails, by
// scripts/check-interop.sh), played by GDI onto white at their drawn size:
// ORVIK_PLAY_THUMBNAILS=<folder> writes <folder>/wine-gdi/<name>.bmp for
// every <name>.emf there. Skipped without the variable.
TEST(GdiPlaysOtherThumbnails, WritesWhatGdiShows) {
  const char* folder = std::getenv("ORVIK_PLAY_THUMBNAILS");
  if (folder == nullptr || *folder == '\0') GTEST_SKIP() << "ORVIK_PLAY_THUMBNAILS names no folder";
  const std::filesystem::path in(folder);
  std::filesystem::create_directories(in / "wine-gdi");
  int played = 0;
  for (const auto& entry : std::filesystem::directory_iterator(in)) {
    if (entry.path().extension() != ".emf") continue;
    const std::string path = entry.path().string();
    const std::optional<Rect> area = orvik::testing::drawn_area(orvik::testing::metafile_bytes(path));
    ASSERT_TRUE(area) << path;
    Surface surface(area->width(), area->height(), 24, 0xFF);
    const auto metafile = open_enh_metafile(path);
    ASSERT_TRUE(metafile && metafile->play(surface.dc(), {0, 0, area->width(), area->height()})) << path;
    const std::string bmp = (in / "wine-gdi" / entry.path().stem()).string() + ".bmp";
    ASSERT_TRUE(orvik::testing::write_bmp(surface, bmp)) << bmp;
    ++played;
  }
  EXPECT_GT(played, 0) << "no metafiles in " << folder;
}

}  // namespace
}  // namespace orvik::platform::win32
