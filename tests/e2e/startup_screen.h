// What a screenshot of the main dialog's client area shows: where its three
// lists lie, and how much of each is picture and text. The same reading
// serves the Linux capture (pixels only) and the Windows one (which also
// knows the controls' rectangles).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvik::testing {

// 0xRRGGBB per pixel, rows top to bottom.
struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

struct Span {
  int begin = 0;  // first pixel
  int end = 0;    // one past the last
  int size() const { return end - begin; }
};

struct Box {
  Span x;
  Span y;
};

// A pixel whose channels differ enough to be a colour rather than a grey
// (text edges, frames and the dialog face are greys).
bool is_coloured(std::uint32_t rgb);
// Dark enough to be the ink of a label.
bool is_ink(std::uint32_t rgb);

// The colour most pixels of row `y` have: the dialog face, for a row that
// crosses no control.
std::uint32_t commonest_colour(const Screenshot& shot, int y);

// The runs of row `y` that are not `face`, at least `min_width` wide; a run
// ends only where `face` shows for `gap` pixels in a row.
std::vector<Span> runs_apart_from(const Screenshot& shot, int y, std::uint32_t face, int min_width, int gap);

// Scanning column `x` down from `from_y`: one past the last pixel before
// `face` shows for `gap` rows in a row (or the bottom of the picture).
int bottom_before_face(const Screenshot& shot, int x, int from_y, std::uint32_t face, int gap);

int count_coloured(const Screenshot& shot, const Box& box);
int count_ink(const Screenshot& shot, const Box& box);
// How many pixels within `distance` (per channel) of `rgb` the box holds.
int count_near(const Screenshot& shot, const Box& box, std::uint32_t rgb, int distance);

// One list as the screenshot shows it.
struct ListReading {
  Box box;
  int thumbnail_colour = 0;  // coloured pixels in the thumbnail column
  int label_ink = 0;         // label pixels right of it
};
// The thumbnail column is the list's left strip, `square` pixels beside its
// frame; labels lie right of it.
ListReading read_list(const Screenshot& shot, const Box& box, int square);

std::string describe(const ListReading& list);

// Writes the screenshot as a binary PPM, for a look at a failure.
bool save_ppm(const Screenshot& shot, const std::string& path);

}  // namespace orvik::testing

namespace orvik::testing {

// The three lists found from the pixels alone: the dialog face is the
// colour of the client area's top row, the lists are the wide runs of other
// colours across its middle row, and each list reaches down its middle
// column until the face shows for a few rows.
struct DialogReading {
  std::uint32_t face = 0;
  std::vector<ListReading> lists;
};
DialogReading read_dialog(const Screenshot& shot, int square);

}  // namespace orvik::testing
