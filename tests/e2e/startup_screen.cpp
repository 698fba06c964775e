/*
 * Finds the lists of a dialog in raw pixels and measures what they contain. read_dialog takes the
 * face colour from the top row, cuts the middle row into runs of other colours, follows each run's
 * left edge up and down to get a box, and passes that box to read_list. The counting functions
 * share count_in, which clips a box to the picture. The scanning functions index pixels directly,
 * so their callers must pass rows and columns inside it.
 */
#include "e2e/startup_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace orvik::testing {
namespace {

int red(std::uint32_t rgb) { return static_cast<int>((rgb >> 16) & 0xFF); }
int green(std::uint32_t rgb) { return static_cast<int>((rgb >> 8) & 0xFF); }
int blue(std::uint32_t rgb) { return static_cast<int>(rgb & 0xFF); }

// Sub-pixel text edges tint a few pixels; a picture differs far more.
constexpr int kColourSpread = 60;
constexpr int kInkLevel = 110;

// Clipping makes a box that is partly or wholly outside the picture count only its visible part,
// and an empty or reversed span count 0.
template <typename Test>
int count_in(const Screenshot& shot, const Box& box, Test test) {
  int count = 0;
  for (int y = std::max(box.y.begin, 0); y < std::min(box.y.end, shot.height); ++y) {
    for (int x = std::max(box.x.begin, 0); x < std::min(box.x.end, shot.width); ++x) {
      if (test(shot.at(x, y))) ++count;
    }
  }
  return count;
}

}  // namespace

// The spread is the largest channel minus the smallest: 0xC08040 gives 192 - 64 = 128 and counts,
// 0xF0E0D0 gives 240 - 208 = 32 and does not.
bool is_coloured(std::uint32_t rgb) {
  const int high = std::max({red(rgb), green(rgb), blue(rgb)});
  const int low = std::min({red(rgb), green(rgb), blue(rgb)});
  return high - low >= kColourSpread;
}

// Green weighs most and blue least, on a scale of 0 to 255. Grey 0x404040 gives 64 and is ink,
// 0x808080 gives 128 and is not; a pure red, at 76, is ink too.
bool is_ink(std::uint32_t rgb) { return (red(rgb) * 3 + green(rgb) * 6 + blue(rgb)) / 10 < kInkLevel; }

// On a tie the numerically smallest colour wins, since the map is ordered and max_element keeps
// the first maximum. A picture without columns gives 0.
std::uint32_t commonest_colour(const Screenshot& shot, int y) {
  std::map<std::uint32_t, int> counts;
  for (int x = 0; x < shot.width; ++x) ++counts[shot.at(x, y)];
  const auto most = std::max_element(counts.begin(), counts.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
  return most == counts.end() ? 0 : most->first;
}

// With gap 3 and the row F F A A F A F F F, where F is the face, the run begins at 2, survives the
// single F at 4 and stops with x at 9; taking off the 3 counted face pixels gives {2, 6}. gap must
// be at least 1, or the inner loop would not move x.
std::vector<Span> runs_apart_from(const Screenshot& shot, int y, std::uint32_t face, int min_width, int gap) {
  std::vector<Span> runs;
  int x = 0;
  while (x < shot.width) {
    while (x < shot.width && shot.at(x, y) == face) ++x;
    const int begin = x;
    int faced = 0;
    for (; x < shot.width && faced < gap; ++x) faced = shot.at(x, y) == face ? faced + 1 : 0;
    const int end = x - faced;
    if (end - begin >= min_width) runs.push_back({begin, end});
  }
  return runs;
}

int bottom_before_face(const Screenshot& shot, int x, int from_y, std::uint32_t face, int gap) {
  int faced = 0;
  for (int y = from_y; y < shot.height; ++y) {
    faced = shot.at(x, y) == face ? faced + 1 : 0;
    // With gap 3 and face rows 50, 51 and 52, the count is reached at 52 and the result is 52 - 3
    // + 1 = 50.
    if (faced == gap) return y - gap + 1;
  }
  // Face rows at the very bottom, too few to fill the gap, are still taken off.
  return shot.height - faced;
}

int count_coloured(const Screenshot& shot, const Box& box) { return count_in(shot, box, is_coloured); }
int count_ink(const Screenshot& shot, const Box& box) { return count_in(shot, box, is_ink); }

int count_near(const Screenshot& shot, const Box& box, std::uint32_t rgb, int distance) {
  return count_in(shot, box, [&](std::uint32_t pixel) {
    return std::abs(red(pixel) - red(rgb)) <= distance && std::abs(green(pixel) - green(rgb)) <= distance &&
           std::abs(blue(pixel) - blue(rgb)) <= distance;
  });
}

ListReading read_list(const Screenshot& shot, const Box& box, int square) {
  ListReading reading;
  reading.box = box;
  const int frame = 2;
  // For a list beginning at 10 and a square of 20, split is 33: thumbnails are counted in columns
  // 12 to 32 and labels from 34 on, so column 33 belongs to neither.
  const int split = box.x.begin + frame + square + 1;
  reading.thumbnail_colour = count_coloured(shot, {{box.x.begin + frame, split}, {box.y.begin, box.y.end}});
  reading.label_ink = count_ink(shot, {{split + 1, box.x.end - frame}, {box.y.begin + frame, box.y.end - frame}});
  return reading;
}

std::string describe(const ListReading& list) {
  return "x " + std::to_string(list.box.x.begin) + ".." + std::to_string(list.box.x.end) + ", y " +
         std::to_string(list.box.y.begin) + ".." + std::to_string(list.box.y.end) + ", thumbnail colour " +
         std::to_string(list.thumbnail_colour) + ", label ink " + std::to_string(list.label_ink);
}

bool save_ppm(const Screenshot& shot, const std::string& path) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) return false;
  std::fprintf(file.get(), "P6\n%d %d\n255\n", shot.width, shot.height);
  // Pixels are stored row by row from the top, which is the order a P6 file needs.
  for (const std::uint32_t pixel : shot.pixels) {
    const unsigned char rgb[3] = {static_cast<unsigned char>(red(pixel)), static_cast<unsigned char>(green(pixel)),
                                  static_cast<unsigned char>(blue(pixel))};
    std::fwrite(rgb, 1, 3, file.get());
  }
  return true;
}

}  // namespace orvik::testing

namespace orvik::testing {

DialogReading read_dialog(const Screenshot& shot, int square) {
  DialogReading reading;
  // An empty picture has no row 0 to take the face colour from.
  if (shot.width == 0 || shot.height == 0) return reading;
  reading.face = commonest_colour(shot, 0);
  const int middle = shot.height / 2;
  constexpr int kFaceRows = 3;
  // A gap of fewer face-coloured pixels is inside a list: a shade of a
  // label's smoothed glyph may equal the face colour.
  for (const Span& run : runs_apart_from(shot, middle, reading.face, shot.width / 8, kFaceRows)) {
    // Down the list's left frame, which no row's label reaches.
    const int column = run.begin;
    // Scanning up stops at the first face pixel, so top is the first row of the list; bottom is
    // one past its last, as a Span expects.
    int top = middle;
    while (top > 0 && shot.at(column, top - 1) != reading.face) --top;
    const int bottom = bottom_before_face(shot, column, middle, reading.face, kFaceRows);
    reading.lists.push_back(read_list(shot, {run, {top, bottom}}, square));
  }
  return reading;
}

}  // namespace orvik::testing
