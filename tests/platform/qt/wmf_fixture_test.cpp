// Our WMF player on the Linux backend against GDI: WMF files that GDI
// (Wine's) recorded, played through the metafile thumbnail path, against
// GDI's own playback of each (tests/platform/win32/wmf_crosscheck_test.cpp
// writes both).
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/emf/dib.h"
#include "platform/qt/metafile_picture.h"
#include "support/gdi_scenes.h"
#include "support/temp_folder.h"

namespace orvik {
namespace {

using testing::Surface;

const std::string kFixtures = std::string(ORVIK_FIXTURES) + "/emf/";

std::vector<std::uint8_t> read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_all(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                             static_cast<std::streamsize>(bytes.size()));
}

// The 22-byte header that picture programs put in front of a WMF, with
// the box in logical units and its checksum.
std::vector<std::uint8_t> placeable(const platform::Rect& box, const std::vector<std::uint8_t>& wmf) {
  const std::uint16_t words[10] = {0xCDD7, 0x9AC6, 0, static_cast<std::uint16_t>(box.left),
                                   static_cast<std::uint16_t>(box.top), static_cast<std::uint16_t>(box.right),
                                   static_cast<std::uint16_t>(box.bottom), 96, 0, 0};
  std::uint16_t sum = 0;
  for (std::uint16_t w : words) sum ^= w;
  std::vector<std::uint8_t> out;
  for (std::uint16_t w : words) out.insert(out.end(), {static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(w >> 8)});
  out.insert(out.end(), {static_cast<std::uint8_t>(sum), static_cast<std::uint8_t>(sum >> 8)});
  out.insert(out.end(), wmf.begin(), wmf.end());
  return out;
}

// A thumbnail's pixels on a 24-bit surface, as GDI's pictures are read.
bool into_surface(platform::DibSection& dib, Surface& surface) {
  const platform::Size size = dib.size();
  const std::span<const std::uint8_t> bits(dib.bits(), platform::emf::dib_stride(size.width, 32) * size.height);
  const std::optional<platform::emf::DibView> view = platform::emf::read_dib(dib.info(), bits);
  if (!view || view->width != surface.width || view->height != surface.height) return false;
  std::vector<std::uint32_t> row(static_cast<std::size_t>(view->width));
  const std::size_t stride = platform::emf::dib_stride(surface.width, 24);
  for (std::int32_t y = 0; y < view->height; ++y) {
    platform::emf::convert_row(*view, y, false, row.data());
    std::uint8_t* target = surface.surface.Bits() + stride * static_cast<std::size_t>(surface.height - 1 - y);
    for (std::int32_t x = 0; x < view->width; ++x, target += 3)
      target[0] = static_cast<std::uint8_t>(row[x]), target[1] = static_cast<std::uint8_t>(row[x] >> 8),
      target[2] = static_cast<std::uint8_t>(row[x] >> 16);
  }
  return true;
}

// GDI's playback of a scene's file beside ours, within the allowance of
// the EMF cross-checks: pixels more than 16 apart in a channel, with no
// such pixel within a pixel's reach, or anywhere. For text, each colour's
// ink lies where GDI's does, within a few pixels, the fonts being others.
void expect_played_as_gdi(const std::string& file, const testing::WmfScene& scene) {
  const std::unique_ptr<platform::DibSection> dib =
      platform::qt::play_metafile_fitted(file, {testing::kSceneSize.width, testing::kSceneSize.height});
  ASSERT_NE(dib, nullptr) << scene.name;
  Surface ours(testing::kSceneSize.width, testing::kSceneSize.height);
  ASSERT_TRUE(into_surface(*dib, ours)) << scene.name;
  Surface gdi(testing::kSceneSize.width, testing::kSceneSize.height);
  ASSERT_TRUE(testing::read_bmp_into(kFixtures + "gdi_" + scene.name + ".bmp", gdi)) << scene.name;
  if (!scene.ink_boxes_only) {
    EXPECT_LE(testing::unmatched_pixels(ours, gdi, 16, 1), 24) << scene.name;
    EXPECT_LE(testing::differing_pixels(ours, gdi, 16), 300) << scene.name;
    return;
  }
  constexpr int kInkReach = 3;
  for (const platform::Colour ink : {platform::rgb(220, 0, 0), platform::rgb(0, 0, 220), platform::rgb(0, 200, 0)}) {
    const std::optional<platform::Rect> expected = gdi.box_of(ink, 60), found = ours.box_of(ink, 60);
    ASSERT_TRUE(expected.has_value()) << scene.name << " " << ink;
    ASSERT_TRUE(found.has_value()) << scene.name << " " << ink;
    EXPECT_NEAR(found->left, expected->left, kInkReach) << scene.name << " " << ink;
    EXPECT_NEAR(found->top, expected->top, kInkReach) << scene.name << " " << ink;
    EXPECT_NEAR(found->right, expected->right, kInkReach) << scene.name << " " << ink;
    EXPECT_NEAR(found->bottom, expected->bottom, kInkReach) << scene.name << " " << ink;
  }
}

TEST(WmfFixtures, GdiRecordedFilesPlayAsGdiPlaysThem) {
  testing::TempFolder tmp;
  for (const testing::WmfScene& scene : testing::kGdiWmfScenes) {
    const std::string file = kFixtures + "gdi_" + scene.name + ".wmf";
    if (scene.sets_window) {
      expect_played_as_gdi(file, scene);
    } else {
      // Nothing says which part of the plane the picture covers: no picture.
      EXPECT_EQ(platform::qt::play_metafile_fitted(file, {64, 48}), nullptr) << scene.name;
    }
    // A placeable header gives the frame, and GDI's recording plays the same behind it.
    const std::string boxed = tmp.at(std::string(scene.name) + "_placeable.wmf");
    const platform::Rect& f = scene.frame;
    write_all(boxed, placeable({f.left, f.top, f.left + f.right, f.top + f.bottom}, read_all(file)));
    expect_played_as_gdi(boxed, scene);
  }
}

// A corrupt item gets no picture (and so its icon), whatever part broke.
TEST(WmfFixtures, CorruptFilesGiveNoPicture) {
  testing::TempFolder tmp;
  const std::vector<std::uint8_t> whole = read_all(kFixtures + "gdi_wmf_slots.wmf");
  ASSERT_GT(whole.size(), 100u);
  auto with_u32 = [&](std::size_t at, std::uint32_t value) {
    std::vector<std::uint8_t> bytes = whole;
    std::memcpy(bytes.data() + at, &value, 4);
    return bytes;
  };
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"zero bytes", {}},
      {"cut in the middle of a record", std::vector<std::uint8_t>(whole.begin(), whole.begin() + whole.size() / 2 + 1)},
      {"first record of size zero", with_u32(18, 0)},
      {"first record larger than the file", with_u32(18, 0x7FFFFFFF)},
      {"window extent of no size", with_u32(28 + 6, 0)},
  };
  for (const auto& c : cases) {
    const std::string path = tmp.at(std::string("corrupt ") + c.name + ".wmf");
    write_all(path, c.bytes);
    EXPECT_EQ(platform::qt::play_metafile_fitted(path, {512, 512}), nullptr) << c.name;
  }
  // The intact file beside them does give one, fitted into the box.
  const std::string intact = tmp.at("intact.wmf");
  write_all(intact, whole);
  const std::unique_ptr<platform::DibSection> dib = platform::qt::play_metafile_fitted(intact, {512, 512});
  ASSERT_NE(dib, nullptr);
  EXPECT_EQ(dib->size(), (platform::Size{512, 384}));
}

}  // namespace
}  // namespace orvik
