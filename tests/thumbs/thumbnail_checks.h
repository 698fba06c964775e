// What the rendering tests look at in a thumbnail file: its records, its
// bounds, and its pixels played back one to one onto a known background;
// and small picture files made for them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/drawing.h"
#include "platform/emf/emf_records.h"
#include "platform/emf/file_reader.h"
#include "platform/metafile.h"
#include "support/file_checks.h"
#include "support/surface_pixels.h"

namespace orvik::testing {

inline std::vector<std::uint8_t> metafile_bytes(const std::string& path) {
  const std::string bytes = file_bytes(path);
  return {bytes.begin(), bytes.end()};
}

inline std::vector<std::uint32_t> record_types(const std::vector<std::uint8_t>& file) {
  std::vector<std::uint32_t> types;
  platform::emf::RecordCursor cursor(file);
  while (const std::optional<platform::emf::Record> r = cursor.next()) types.push_back(r->type);
  if (cursor.malformed()) types.push_back(0);  // shows up in any comparison
  return types;
}

inline std::size_t count_of(const std::vector<std::uint32_t>& types, std::uint32_t type) {
  return static_cast<std::size_t>(std::count(types.begin(), types.end(), type));
}

// The header's bounds as a right/bottom exclusive rectangle.
inline std::optional<platform::Rect> drawn_area(const std::vector<std::uint8_t>& file) {
  const std::optional<platform::emf::Header> header = platform::emf::read_header(file);
  if (!header) return std::nullopt;
  const platform::Rect& b = header->bounds;
  return platform::Rect{b.left, b.top, b.right + 1, b.bottom + 1};
}

// The thumbnail played onto a 512 × 512 surface of grey `background`, its
// drawn area mapped onto the same place, so that pixels compare one to one
// with where the picture was recorded.
struct PlayedThumbnail {
  explicit PlayedThumbnail(const std::string& path, std::uint8_t background = 0x80)
      : surface(512, 512, 24, background) {
    const std::vector<std::uint8_t> bytes = metafile_bytes(path);
    area = drawn_area(bytes);
    const auto metafile = platform::open_enh_metafile(path);
    played = area && metafile && metafile->play(surface.dc(), *area);
  }
  Surface surface;
  std::optional<platform::Rect> area;
  bool played = false;
};

// A 24-bit bottom-up BMP file of `colour(x, y)` (x, y from the top left).
inline std::string bmp_file(std::int32_t width, std::int32_t height,
                            const std::function<platform::Colour(std::int32_t, std::int32_t)>& colour) {
  const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 3 + 3) / 4 * 4;
  const std::uint32_t pixels = stride * static_cast<std::uint32_t>(height);
  std::string out(54 + pixels, '\0');
  auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(out.data() + at, &v, 4); };
  out[0] = 'B', out[1] = 'M';
  put32(2, 54 + pixels);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(width));
  put32(22, static_cast<std::uint32_t>(height));
  out[26] = 1, out[28] = 24;
  put32(34, pixels);
  for (std::int32_t y = 0; y < height; ++y) {
    char* row = out.data() + 54 + static_cast<std::size_t>(height - 1 - y) * stride;
    for (std::int32_t x = 0; x < width; ++x) {
      const platform::Colour c = colour(x, y);
      row[x * 3] = static_cast<char>(platform::blue_of(c));
      row[x * 3 + 1] = static_cast<char>(platform::green_of(c));
      row[x * 3 + 2] = static_cast<char>(platform::red_of(c));
    }
  }
  return out;
}

// Four quadrants of distinct colours, so that both placement and
// orientation show in the pixels.
inline constexpr platform::Colour kTopLeft = platform::rgb(220, 30, 30);
inline constexpr platform::Colour kTopRight = platform::rgb(30, 200, 40);
inline constexpr platform::Colour kBottomLeft = platform::rgb(40, 50, 210);
inline constexpr platform::Colour kBottomRight = platform::rgb(240, 220, 20);

inline std::string quadrant_bmp(std::int32_t width, std::int32_t height) {
  return bmp_file(width, height, [=](std::int32_t x, std::int32_t y) {
    if (y < height / 2) return x < width / 2 ? kTopLeft : kTopRight;
    return x < width / 2 ? kBottomLeft : kBottomRight;
  });
}

// The quadrant colours, sampled at the centre of each quarter of `area`.
inline void expect_quadrants(const Surface& surface, const platform::Rect& area, const std::string& what) {
  const std::int32_t qx = area.width() / 4, qy = area.height() / 4;
  EXPECT_TRUE(colours_near(surface.at(area.left + qx, area.top + qy), kTopLeft, 8)) << what;
  EXPECT_TRUE(colours_near(surface.at(area.right - qx, area.top + qy), kTopRight, 8)) << what;
  EXPECT_TRUE(colours_near(surface.at(area.left + qx, area.bottom - qy), kBottomLeft, 8)) << what;
  EXPECT_TRUE(colours_near(surface.at(area.right - qx, area.bottom - qy), kBottomRight, 8)) << what;
}

// Where a cut-out of an icon must agree with the icon blended over a
// ground: the pixels that come out alike over two grounds (opaque) or as
// each ground itself (clear). In between lie the soft edges, which a
// cut-out shows either as the icon or as the ground.
struct Firmness {
  std::vector<bool> firm;
  std::int32_t width = 0;
  std::int32_t soft = 0;  // pixels that are neither
  bool at(std::int32_t x, std::int32_t y) const { return firm[static_cast<std::size_t>(y) * width + x]; }
};
inline Firmness firm_pixels(const Surface& on_first, platform::Colour first, const Surface& on_second,
                            platform::Colour second, int tolerance) {
  Firmness out{std::vector<bool>(static_cast<std::size_t>(on_first.width) * on_first.height), on_first.width, 0};
  for (std::int32_t y = 0; y < on_first.height; ++y)
    for (std::int32_t x = 0; x < on_first.width; ++x) {
      const platform::Colour a = on_first.at(x, y), b = on_second.at(x, y);
      const bool firm =
          colours_near(a, b, tolerance) || (colours_near(a, first, tolerance) && colours_near(b, second, tolerance));
      out.firm[static_cast<std::size_t>(y) * on_first.width + x] = firm;
      out.soft += firm ? 0 : 1;
    }
  return out;
}

// Firm pixels of either surface with no pixel of like colour in the other
// within `reach`. A pixel within `reach` of a soft one is let be, since the
// soft edge may have moved onto it.
inline std::int32_t unmatched_firm_pixels(const Surface& expected, const Surface& played, const Firmness& firmness,
                                          int tolerance, int reach) {
  std::int32_t count = 0;
  for (const auto& [a, b] : {std::pair{&expected, &played}, std::pair{&played, &expected}})
    for (std::int32_t y = 0; y < a->height; ++y)
      for (std::int32_t x = 0; x < a->width; ++x) {
        bool near_soft = false;
        for (std::int32_t dy = -reach; dy <= reach; ++dy)
          for (std::int32_t dx = -reach; dx <= reach; ++dx) {
            const std::int32_t nx = x + dx, ny = y + dy;
            near_soft = near_soft || (nx >= 0 && ny >= 0 && nx < a->width && ny < a->height && !firmness.at(nx, ny));
          }
        if (near_soft) continue;
        bool found = false;
        for (std::int32_t dy = -reach; dy <= reach && !found; ++dy)
          for (std::int32_t dx = -reach; dx <= reach && !found; ++dx) {
            const std::int32_t bx = x + dx, by = y + dy;
            found = bx >= 0 && by >= 0 && bx < b->width && by < b->height &&
                    colours_near(a->at(x, y), b->at(bx, by), tolerance);
          }
        count += found ? 0 : 1;
      }
  return count;
}

}  // namespace orvik::testing
