#include "platform/emf/resample.h"

#include <algorithm>
#include <cstdlib>

namespace orvik::platform::emf {
namespace {

constexpr std::uint32_t kOne = 65536;  // weights are fixed point, summing to kOne

// The source pixels that cover each target pixel of [first, last), with
// their weights: source pixel k covers [k·target, (k+1)·target) and target
// pixel i covers [i·source, (i+1)·source), both in units of 1/target.
struct Taps {
  std::vector<std::uint32_t> start;   // per target pixel: first tap index
  std::vector<std::int32_t> index;    // clamped source pixel
  std::vector<std::uint32_t> weight;  // fixed point

  Taps(std::int32_t origin, std::int32_t source, std::int32_t target, std::int32_t first, std::int32_t last,
       std::int32_t limit, Filter filter) {
    start.reserve(static_cast<std::size_t>(last - first) + 1);
    for (std::int64_t i = first; i < last; ++i) {
      start.push_back(static_cast<std::uint32_t>(index.size()));
      if (filter == Filter::Nearest) {
        push(origin + static_cast<std::int32_t>(((2 * i + 1) * source) / (2 * static_cast<std::int64_t>(target))), kOne,
             limit);
        continue;
      }
      const std::int64_t begin = i * source, end = (i + 1) * source;
      const std::int64_t k0 = begin / target, k1 = (end - 1) / target;
      std::uint32_t given = 0;
      const std::size_t tap0 = index.size();
      for (std::int64_t k = k0; k <= k1; ++k) {
        const std::int64_t overlap = std::min(end, (k + 1) * target) - std::max(begin, k * target);
        const auto w = static_cast<std::uint32_t>(overlap * kOne / source);
        push(origin + static_cast<std::int32_t>(k), w, limit);
        given += w;
      }
      // Rounding down leaves a little over; the largest tap takes it.
      auto largest = std::max_element(weight.begin() + static_cast<std::ptrdiff_t>(tap0), weight.end());
      *largest += kOne - given;
    }
    start.push_back(static_cast<std::uint32_t>(index.size()));
  }

  void push(std::int32_t k, std::uint32_t w, std::int32_t limit) {
    index.push_back(std::clamp(k, 0, limit - 1));
    weight.push_back(w);
  }
};

// One source row reduced horizontally: four fixed-point channels per
// target pixel of the window.
template <int kBytes>
void horizontal(const std::uint8_t* row, const Taps& taps, std::uint32_t* out) {
  const std::size_t count = taps.start.size() - 1;
  for (std::size_t i = 0; i < count; ++i) {
    std::uint32_t b = 0, g = 0, r = 0, a = 0;
    for (std::uint32_t t = taps.start[i]; t < taps.start[i + 1]; ++t) {
      const std::uint8_t* p = row + static_cast<std::size_t>(taps.index[t]) * kBytes;
      const std::uint32_t w = taps.weight[t];
      b += w * p[0];
      g += w * p[1];
      r += w * p[2];
      a += kBytes == 4 ? w * p[3] : w * 255;
    }
    out[4 * i] = b, out[4 * i + 1] = g, out[4 * i + 2] = r, out[4 * i + 3] = a;
  }
}

bool standard_32(const DibView& dib) {
  return dib.masks[0] == 0xFF0000 && dib.masks[1] == 0xFF00 && dib.masks[2] == 0xFF;
}

}  // namespace

bool resample(const DibView& dib, const SourceRegion& source, std::int32_t target_width, std::int32_t target_height,
              const TargetWindow& window, Filter filter, bool keep_alpha, std::uint32_t* out, std::size_t out_stride) {
  if (source.width <= 0 || source.height <= 0 || target_width <= 0 || target_height <= 0) return false;
  // Regions far outside the bitmap would only repeat edges at great cost.
  constexpr std::int32_t kReach = 2 * kMaxDibSide;
  if (source.width > kReach || source.height > kReach || std::abs(source.x) > kReach || std::abs(source.y) > kReach)
    return false;
  if (window.x0 < 0 || window.y0 < 0 || window.x1 > target_width || window.y1 > target_height) return false;
  if (window.width() <= 0 || window.height() <= 0) return false;

  const Taps columns(source.x, source.width, target_width, window.x0, window.x1, dib.width, filter);
  const Taps rows(source.y, source.height, target_height, window.y0, window.y1, dib.height, filter);
  const std::size_t width = static_cast<std::size_t>(window.width());

  const bool direct24 = dib.bit_count == 24;
  const bool direct32 = dib.bit_count == 32 && standard_32(dib);
  std::vector<std::uint32_t> converted(direct24 || direct32 ? 0 : static_cast<std::size_t>(dib.width));
  std::vector<std::uint32_t> reduced(width * 4);
  std::vector<std::uint64_t> sum(width * 4);
  std::int32_t reduced_row = -1;

  auto reduce_row = [&](std::int32_t y) {
    if (y == reduced_row) return;
    reduced_row = y;
    if (direct24) return horizontal<3>(dib.row(y), columns, reduced.data());
    if (direct32) return horizontal<4>(dib.row(y), columns, reduced.data());
    convert_row(dib, y, keep_alpha, converted.data());
    horizontal<4>(reinterpret_cast<const std::uint8_t*>(converted.data()), columns, reduced.data());
  };

  const bool opaque = !keep_alpha || dib.bit_count != 32;
  for (std::size_t j = 0; j + 1 < rows.start.size(); ++j) {
    std::fill(sum.begin(), sum.end(), 0);
    for (std::uint32_t t = rows.start[j]; t < rows.start[j + 1]; ++t) {
      reduce_row(rows.index[t]);
      const std::uint64_t w = rows.weight[t];
      for (std::size_t c = 0; c < sum.size(); ++c) sum[c] += w * reduced[c];
    }
    std::uint32_t* target = out + j * out_stride;
    for (std::size_t i = 0; i < width; ++i) {
      auto value = [&](std::size_t c) {
        return static_cast<std::uint32_t>(std::min<std::uint64_t>((sum[4 * i + c] + (1ull << 31)) >> 32, 255));
      };
      const std::uint32_t alpha = opaque ? 255 : value(3);
      target[i] = (alpha << 24) | (value(2) << 16) | (value(1) << 8) | value(0);
    }
  }
  return true;
}

}  // namespace orvik::platform::emf
