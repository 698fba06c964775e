// Icons drawn through the seam, into a window-like memory context and into
// a metafile recording that GDI then plays: the icon's pixels must land
// where they were asked to, and its transparent parts must keep what was
// below. Fixture icons cover the three kinds GDI has (32-bit with alpha,
// colour with a mask, monochrome); the real shell's icon of this program
// is held against the program's own icon resource.
#include "platform/win32/shell_icon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "platform/metafile.h"
#include "platform/win32/gdi_context.h"
#include "support/emf_scenes.h"
#include "support/surface_pixels.h"
#include "support/temp_folder.h"
#include "thumbs/thumbnail_checks.h"

namespace orvik::platform::win32 {
namespace {

using orvik::testing::Surface;

constexpr Colour kBackground = rgb(40, 160, 90);
constexpr std::int32_t kBox = 160;
constexpr std::int32_t kIconSide = 32;
// The fixture icons, enlarged four times.
constexpr Rect kPlace{16, 16, 16 + 4 * kIconSide, 16 + 4 * kIconSide};

bool inside_square(int x, int y) { return x >= 8 && x < 24 && y >= 8 && y < 24; }

// A 1-bit bitmap of `rows` rows of 32 pixels, a bit set where `set` says.
GdiObject mask_bitmap(int rows, const std::function<bool(int x, int y)>& set) {
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(rows) * 4, 0);
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < kIconSide; ++x)
      if (set(x, y)) bits[static_cast<std::size_t>(y) * 4 + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
  return GdiObject(::CreateBitmap(kIconSide, rows, 1, 1, bits.data()));
}

// A 32 x 32 colour bitmap of BGRA words, top row first.
GdiObject colour_bitmap(const std::function<std::uint32_t(int x, int y)>& pixel) {
  BITMAPINFO info = {};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), kIconSide, -kIconSide, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  GdiObject bitmap(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (bits == nullptr) return bitmap;
  for (int y = 0; y < kIconSide; ++y)
    for (int x = 0; x < kIconSide; ++x) static_cast<std::uint32_t*>(bits)[y * kIconSide + x] = pixel(x, y);
  return bitmap;
}

HICON make_icon(const GdiObject& colour, const GdiObject& mask) {
  ICONINFO info = {TRUE, 0, 0, static_cast<HBITMAP>(mask.get()), static_cast<HBITMAP>(colour.get())};
  return ::CreateIconIndirect(&info);
}

// A red square on a transparent ground, with a blue band along the top
// that is half transparent, and a fainter one below it.
HICON alpha_icon() {
  const GdiObject colour = colour_bitmap([](int x, int y) -> std::uint32_t {
    if (inside_square(x, y)) return 0xFFFF0000;
    return y < 4 ? 0x800000FF : y < 6 ? 0x7F0000FF : 0;
  });
  return make_icon(colour, mask_bitmap(kIconSide, [](int, int) { return false; }));
}

// A green square whose surroundings the mask makes transparent.
HICON masked_icon() {
  const GdiObject colour = colour_bitmap([](int x, int y) { return inside_square(x, y) ? 0x0000FF00u : 0u; });
  return make_icon(colour, mask_bitmap(kIconSide, [](int x, int y) { return !inside_square(x, y); }));
}

// A white square, from the XOR half of a monochrome icon's mask.
HICON monochrome_icon() {
  const GdiObject none;
  return make_icon(none, mask_bitmap(2 * kIconSide, [](int x, int y) {
                     return y < kIconSide ? !inside_square(x, y) : inside_square(x, y - kIconSide);
                   }));
}

// A box-sized surface in the background colour.
struct Background : Surface {
  Background() : Surface(kBox, kBox) { dc().fill_rect({0, 0, kBox, kBox}, kBackground); }
};

HDC handle_of(Surface& surface) { return dynamic_cast<GdiContext&>(surface.dc()).handle(); }

std::vector<std::uint8_t> file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint32_t> record_types(const std::vector<std::uint8_t>& emf) {
  std::vector<std::uint32_t> types;
  for (std::size_t at = 0; at + 8 <= emf.size();) {
    std::uint32_t type = 0, size = 0;
    std::memcpy(&type, emf.data() + at, 4);
    std::memcpy(&size, emf.data() + at + 4, 4);
    types.push_back(type);
    if (size < 8) break;
    at += size;
  }
  return types;
}

// Draws with `draw` into a recording at `path` and plays it over the
// background. Marks in the background colour at two corners make the
// recording's frame the whole box, so it plays back at its own scale.
bool record_and_play(const std::string& path, const std::function<bool(DrawingContext&)>& draw, Surface& target) {
  {
    const auto recording = create_metafile_recording(path);
    if (!recording) return false;
    recording->context().fill_rect({0, 0, 1, 1}, kBackground);
    recording->context().fill_rect({kBox - 1, kBox - 1, kBox, kBox}, kBackground);
    if (!draw(recording->context()) || !recording->close()) return false;
  }
  const auto metafile = open_enh_metafile(path);
  return metafile && metafile->play(target.dc(), {0, 0, kBox, kBox});
}

constexpr std::uint32_t kEmrStretchDIBits = 81;
constexpr std::uint32_t kEmrSelectClipPath = 67;
constexpr std::uint32_t kEmrAlphaBlend = 114;

TEST(ShellIcon, FixtureIconsKeepTheirColoursAndTheirTransparency) {
  // A pixel of the icon, where it lands once enlarged into kPlace: as
  // DrawIconEx blends it, and as a recording cuts it out (a pixel at least
  // half opaque in its own colour, a fainter one not at all).
  struct Sample {
    int x, y;
    Colour drawn, played;
  };
  // Half-transparent blue over the background, premultiplied as GDI blends.
  const Colour band = rgb(40 * 127 / 255, 160 * 127 / 255, 128 + 90 * 127 / 255);
  const Colour faint = rgb(40 * 128 / 255, 160 * 128 / 255, 127 + 90 * 128 / 255);
  const Colour red = rgb(255, 0, 0), green = rgb(0, 255, 0), white = rgb(255, 255, 255);
  struct Case {
    const char* what;
    HICON (*make)();
    std::vector<Sample> samples;
  } const cases[] = {
      {"with alpha",
       alpha_icon,
       {{16, 16, red, red},
        {2, 20, kBackground, kBackground},
        {16, 1, band, rgb(0, 0, 255)},
        {16, 5, faint, kBackground},
        {30, 30, kBackground, kBackground}}},
      {"with a mask",
       masked_icon,
       {{16, 16, green, green}, {2, 20, kBackground, kBackground}, {30, 30, kBackground, kBackground}}},
      {"monochrome",
       monochrome_icon,
       {{16, 16, white, white}, {2, 20, kBackground, kBackground}, {30, 30, kBackground, kBackground}}},
  };
  orvik::testing::TempFolder tmp;
  for (const Case& c : cases) {
    GdiShellIcon icon(c.make());
    const auto draw = [&](DrawingContext& dc) { return icon.draw(dc, kPlace); };
    Background direct;
    Background played;
    const std::string path = tmp.at(std::string(c.what) + ".emf");
    ASSERT_TRUE(draw(direct.dc())) << c.what;
    ASSERT_TRUE(record_and_play(path, draw, played)) << c.what;
    const std::vector<std::uint32_t> types = record_types(file_bytes(path));
    // The icon goes in once, as one bitmap inside one clip path.
    EXPECT_EQ(std::count(types.begin(), types.end(), kEmrStretchDIBits), 1) << c.what;
    EXPECT_EQ(std::count(types.begin(), types.end(), kEmrSelectClipPath), 1) << c.what;
    EXPECT_EQ(std::count(types.begin(), types.end(), kEmrAlphaBlend), 0) << c.what;
    for (const auto& [surface, how] : {std::pair<Surface*, const char*>{&direct, "drawn"}, {&played, "played"}}) {
      for (const Sample& s : c.samples) {
        const int x = kPlace.left + 4 * s.x + 2, y = kPlace.top + 4 * s.y + 2;
        const Colour expected = surface == &direct ? s.drawn : s.played;
        EXPECT_TRUE(orvik::testing::colours_near(surface->at(x, y), expected, 3))
            << c.what << ", " << how << ", icon pixel " << s.x << "," << s.y << ": " << std::hex << surface->at(x, y);
      }
      EXPECT_EQ(surface->at(4, 4), kBackground) << c.what << ", " << how;
      EXPECT_EQ(surface->at(kBox - 4, kBox - 4), kBackground) << c.what << ", " << how;
    }
  }
}

TEST(ShellIcon, AnEmptySizeDrawsTheIconAtItsOwnSize) {
  GdiShellIcon icon(alpha_icon());
  EXPECT_EQ(icon.colour_size(), (Size{kIconSide, kIconSide}));
  orvik::testing::TempFolder tmp;
  Background played;
  ASSERT_TRUE(record_and_play(
      tmp.at("own.emf"),
      [&](DrawingContext& dc) {
        return icon.draw(dc, {40, 40, 40, 40});
      },
      played));
  EXPECT_EQ(played.box_of(rgb(255, 0, 0), 3), (Rect{48, 48, 64, 64}));
}

TEST(ShellIcon, AMonochromeIconHasNoColourSize) {
  GdiShellIcon icon(monochrome_icon());
  EXPECT_EQ(icon.colour_size(), (Size{0, 0}));
}

TEST(ShellIcon, TheShellGivesThisProgramItsOwnIconAndARecordingKeepsIt) {
  char module[MAX_PATH] = {};
  ASSERT_GT(::GetModuleFileNameA(nullptr, module, MAX_PATH), 0u);
  const std::unique_ptr<ShellIcon> icon = shell_icon(module);
  ASSERT_NE(icon, nullptr);
  const Size size = icon->colour_size();
  ASSERT_GT(size.width, 0);
  // The program's icon resource, drawn at the size the shell chose.
  const OwnedIcon own(static_cast<HICON>(
      ::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(128), IMAGE_ICON, size.width, size.height, 0)));
  ASSERT_NE(own.get(), nullptr);
  struct Case {
    const char* what;
    Rect place;
  } const cases[] = {{"own size", {20, 20, 20, 20}}, {"enlarged", {8, 8, 8 + 4 * size.width, 8 + 4 * size.height}}};
  orvik::testing::TempFolder tmp;
  for (const Case& c : cases) {
    // GDI's own drawing over the background and over black; where it
    // blends a soft edge, the recording's cut-out may show either.
    Background expected;
    Surface on_black(kBox, kBox);
    for (Surface* ground : {static_cast<Surface*>(&expected), &on_black})
      ASSERT_TRUE(::DrawIconEx(handle_of(*ground), c.place.left, c.place.top, own.get(), c.place.width(),
                               c.place.height(), 0, nullptr, DI_NORMAL))
          << c.what;
    const orvik::testing::Firmness firmness = orvik::testing::firm_pixels(expected, kBackground, on_black, 0, 2);
    Background played;
    ASSERT_TRUE(record_and_play(
        tmp.at(std::string(c.what) + ".emf"), [&](DrawingContext& dc) { return icon->draw(dc, c.place); }, played))
        << c.what;
    EXPECT_EQ(orvik::testing::unmatched_firm_pixels(expected, played, firmness, 8, 1), 0) << c.what;
    // The icon is there, and its transparent corner shows the background.
    EXPECT_LT(played.count_of(kBackground, 8), kBox * kBox - size.width * size.height / 2) << c.what;
    EXPECT_EQ(played.at(c.place.left, c.place.top), kBackground) << c.what;
  }
}

TEST(ShellIcon, NoIconForAPathThatIsNotThere) {
  EXPECT_EQ(shell_icon("C:\\no such folder\\no such file.orvik-none"), nullptr);
}

}  // namespace
}  // namespace orvik::platform::win32
