#include "platform/emf/cutout_picture.h"

#include <algorithm>
#include <cstring>

#include "platform/emf/dib.h"

namespace orvik::platform::emf {
namespace {

constexpr std::uint32_t kOpaqueFrom = 128;

bool opaque(std::uint32_t pixel) { return (pixel >> 24) >= kOpaqueFrom; }

std::uint32_t straight(std::uint32_t pixel) {
  const std::uint32_t alpha = pixel >> 24;
  if (alpha == 0) return 0;
  const auto channel = [&](int shift) {
    return std::min<std::uint32_t>(255, (((pixel >> shift) & 0xFF) * 255 + alpha / 2) / alpha);
  };
  return (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

// The runs of opaque pixels of one row, as [begin, end) pairs.
std::vector<std::int32_t> opaque_runs(const std::uint32_t* row, std::int32_t width) {
  std::vector<std::int32_t> runs;
  for (std::int32_t x = 0; x < width;) {
    while (x < width && !opaque(row[x])) ++x;
    const std::int32_t begin = x;
    while (x < width && opaque(row[x])) ++x;
    if (x > begin) runs.insert(runs.end(), {begin, x});
  }
  return runs;
}

// A transparent pixel takes the colour of the nearest opaque one in its row.
void write_row(const std::uint32_t* row, std::int32_t width, std::uint8_t* out) {
  std::vector<std::uint32_t> colours(static_cast<std::size_t>(width), 0);
  std::vector<std::int32_t> distance(static_cast<std::size_t>(width), width + 1);
  for (std::int32_t x = 0, last = -1; x < width; ++x) {
    if (opaque(row[x])) last = x;
    if (last < 0) continue;
    colours[x] = straight(row[last]);
    distance[x] = x - last;
  }
  for (std::int32_t x = width - 1, next = -1; x >= 0; --x) {
    if (opaque(row[x])) next = x;
    if (next >= 0 && next - x < distance[x]) colours[x] = straight(row[next]);
  }
  for (std::int32_t x = 0; x < width; ++x) {
    out[3 * x] = static_cast<std::uint8_t>(colours[x]);
    out[3 * x + 1] = static_cast<std::uint8_t>(colours[x] >> 8);
    out[3 * x + 2] = static_cast<std::uint8_t>(colours[x] >> 16);
  }
}

std::int32_t edge(std::int32_t start, std::int32_t length, std::int32_t k, std::int32_t count) {
  return start + static_cast<std::int32_t>(static_cast<std::int64_t>(k) * length / count);
}

}  // namespace

CutoutPicture make_cutout(std::span<const std::uint32_t> pixels, Size size) {
  if (size.width <= 0 || size.height <= 0 ||
      pixels.size() / static_cast<std::size_t>(size.width) < static_cast<std::size_t>(size.height))
    return {};
  CutoutPicture picture;
  picture.size = size;
  picture.info.assign(40, 0);
  const std::int32_t header[] = {40, size.width, size.height};
  std::memcpy(picture.info.data(), header, sizeof header);
  picture.info[12] = 1;   // planes
  picture.info[14] = 24;  // bits per pixel; compression stays BI_RGB
  const std::size_t stride = dib_stride(size.width, 24);
  picture.bits.assign(stride * static_cast<std::size_t>(size.height), 0);

  std::vector<std::int32_t> open_runs;  // the runs of the rectangles still growing
  std::vector<std::size_t> open_rects;
  for (std::int32_t y = 0; y < size.height; ++y) {
    const std::uint32_t* row = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(size.width);
    write_row(row, size.width, picture.bits.data() + static_cast<std::size_t>(size.height - 1 - y) * stride);
    std::vector<std::int32_t> runs = opaque_runs(row, size.width);
    if (runs == open_runs) {
      for (std::size_t index : open_rects) picture.opaque[index].bottom = y + 1;
      continue;
    }
    open_rects.clear();
    for (std::size_t i = 0; i < runs.size(); i += 2) {
      open_rects.push_back(picture.opaque.size());
      picture.opaque.push_back({runs[i], y, runs[i + 1], y + 1});
    }
    open_runs = std::move(runs);
  }
  return picture;
}

std::vector<Rect> placed_areas(const CutoutPicture& picture, const Rect& dest) {
  std::vector<Rect> placed;
  placed.reserve(picture.opaque.size());
  const Size size = picture.size;
  for (const Rect& r : picture.opaque) {
    const Rect area{
        edge(dest.left, dest.width(), r.left, size.width), edge(dest.top, dest.height(), r.top, size.height),
        edge(dest.left, dest.width(), r.right, size.width), edge(dest.top, dest.height(), r.bottom, size.height)};
    // A reduction can squeeze a thin area to nothing.
    if (area.width() != 0 && area.height() != 0) placed.push_back(area);
  }
  return placed;
}

}  // namespace orvik::platform::emf
