#include "platform/emf/resample.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace orvik::platform::emf {
namespace {

// Weights are fixed point, summing to one: 2^16 across columns; 2^8 down
// rows, so that sums of weighted bytes fit 16 bits and the row pass, where
// the time goes, runs on 16-bit lanes.
constexpr std::uint32_t kColumnOne = 65536;
constexpr std::uint32_t kRowOne = 256;

// The source pixels that cover each target pixel of [first, last), with
// their weights: source pixel k covers [k·target, (k+1)·target) and target
// pixel i covers [i·source, (i+1)·source), both in units of 1/target.
struct Taps {
  std::vector<std::uint32_t> start;   // per target pixel: first tap index
  std::vector<std::int32_t> index;    // clamped source pixel
  std::vector<std::uint32_t> weight;  // fixed point

  Taps(std::int32_t origin, std::int32_t source, std::int32_t target, std::int32_t first, std::int32_t last,
       std::int32_t limit, Filter filter, std::uint32_t one) {
    start.reserve(static_cast<std::size_t>(last - first) + 1);
    const bool reduces = source > target;
    for (std::int64_t i = first; i < last; ++i) {
      start.push_back(static_cast<std::uint32_t>(index.size()));
      if (filter == Filter::Nearest || (filter == Filter::AndScans && !reduces)) {
        push(origin + static_cast<std::int32_t>(((2 * i + 1) * source) / (2 * static_cast<std::int64_t>(target))), one,
             limit);
        continue;
      }
      if (filter == Filter::AndScans) {
        // Source pixel k belongs to the target pixel its centre falls in.
        auto first_of = [&](std::int64_t pixel) {
          const std::int64_t numerator = 2 * pixel * source - target;
          return numerator <= 0 ? 0 : (numerator + 2 * target - 1) / (2 * target);
        };
        for (std::int64_t k = first_of(i); k < first_of(i + 1); ++k) push(origin + static_cast<std::int32_t>(k), one, limit);
        continue;
      }
      if (target > source) {
        // GDI's halftone enlargement samples at i·source / target.
        const std::int64_t position = i * source, steps = target;
        const auto w = static_cast<std::uint32_t>((position % steps) * one / steps);
        push(origin + static_cast<std::int32_t>(position / steps), one - w, limit);
        push(origin + static_cast<std::int32_t>(position / steps) + 1, w, limit);
        continue;
      }
      const std::int64_t begin = i * source, end = (i + 1) * source;
      const std::int64_t k0 = begin / target, k1 = (end - 1) / target;
      std::uint32_t given = 0;
      const std::size_t tap0 = index.size();
      for (std::int64_t k = k0; k <= k1; ++k) {
        const std::int64_t overlap = std::min(end, (k + 1) * target) - std::max(begin, k * target);
        const auto w = static_cast<std::uint32_t>(overlap * one / source);
        push(origin + static_cast<std::int32_t>(k), w, limit);
        given += w;
      }
      // Rounding down leaves a little over; the largest tap takes it.
      auto largest = std::max_element(weight.begin() + static_cast<std::ptrdiff_t>(tap0), weight.end());
      *largest += one - given;
    }
    start.push_back(static_cast<std::uint32_t>(index.size()));
  }

  // Whether every target pixel is one source pixel, wholly.
  bool picks_single_pixels(std::uint32_t one) const {
    for (std::size_t i = 0; i + 1 < start.size(); ++i)
      if (start[i + 1] - start[i] != 1 || weight[start[i]] != one) return false;
    return true;
  }

  // Whether every weight fits 16 bits, as in every reduction away from
  // the bitmap's edges.
  bool fit_16_bits() const {
    return std::all_of(weight.begin(), weight.end(), [](std::uint32_t w) { return w <= 0xFFFF; });
  }
  std::vector<std::uint16_t> weights_16() const { return {weight.begin(), weight.end()}; }

  // Source pixels outside the bitmap repeat its edge: taps that land on
  // the same pixel become one, so a far-reaching region costs no more.
  void push(std::int32_t k, std::uint32_t w, std::int32_t limit) {
    const std::int32_t clamped = std::clamp(k, 0, limit - 1);
    if (index.size() > start.back() && index.back() == clamped) {
      weight.back() += w;
      return;
    }
    index.push_back(clamped);
    weight.push_back(w);
  }
};

// Adds one source row, weighted, to a row of per-byte sums. With weights
// summing to kRowOne and bytes up to 255, a sum stays below 2^16.
void accumulate(const std::uint8_t* row, std::size_t bytes, std::uint16_t weight, std::uint16_t* sums) {
  for (std::size_t k = 0; k < bytes; ++k) sums[k] = static_cast<std::uint16_t>(sums[k] + weight * row[k]);
}

// The sums of one target row from the DIB's own rows, taken four at a
// time (a reduction by up to three covers no more) so that the sums are
// read and written once or twice; the first group sets them, so they need
// no clearing.
void sum_rows(const DibView& dib, const Taps& rows, std::size_t j, std::size_t bytes, std::uint16_t* sums) {
  constexpr std::uint32_t kGroup = 4;
  const std::uint32_t begin = rows.start[j], end = rows.start[j + 1];
  if (begin == end) std::fill(sums, sums + bytes, 0);
  for (std::uint32_t t = begin; t < end; t += kGroup) {
    // Taps past the end repeat the group's first row with no weight.
    const std::uint8_t* r[kGroup];
    std::uint16_t w[kGroup];
    for (std::uint32_t g = 0; g < kGroup; ++g) {
      const bool present = t + g < end;
      r[g] = dib.row(rows.index[present ? t + g : t]);
      w[g] = static_cast<std::uint16_t>(present ? rows.weight[t + g] : 0);
    }
    const std::uint8_t *r0 = r[0], *r1 = r[1], *r2 = r[2], *r3 = r[3];
    const std::uint16_t w0 = w[0], w1 = w[1], w2 = w[2], w3 = w[3];
    if (t == begin)
      for (std::size_t k = 0; k < bytes; ++k)
        sums[k] = static_cast<std::uint16_t>(w0 * r0[k] + w1 * r1[k] + w2 * r2[k] + w3 * r3[k]);
    else
      for (std::size_t k = 0; k < bytes; ++k)
        sums[k] = static_cast<std::uint16_t>(sums[k] + w0 * r0[k] + w1 * r1[k] + w2 * r2[k] + w3 * r3[k]);
  }
}

// A weighted sum of row sums as a channel value, rounded half up. Column
// weights sum to kColumnOne and row sums stay at most 255 · kRowOne, so the
// sum and the half added stay below 2^32.
inline std::uint32_t channel_value(std::uint32_t sum) { return std::min<std::uint32_t>((sum + (1u << 23)) >> 24, 255); }

inline std::uint32_t pixel_value(std::uint32_t b, std::uint32_t g, std::uint32_t r, std::uint32_t a, bool opaque) {
  const std::uint32_t alpha = opaque ? 255 : channel_value(a);
  return (alpha << 24) | (channel_value(r) << 16) | (channel_value(g) << 8) | channel_value(b);
}

// The column pass of one target row, pixel by pixel: for weights that need
// more than 16 bits (a tap that covers a whole target pixel).
void weigh_columns(const std::uint16_t* sums, const Taps& columns, std::size_t pixel_bytes, std::size_t width, bool opaque,
                   std::uint32_t* target) {
  for (std::size_t i = 0; i < width; ++i) {
    std::uint32_t b = 0, g = 0, r = 0, a = 0;
    for (std::uint32_t t = columns.start[i]; t < columns.start[i + 1]; ++t) {
      const std::uint16_t* p = sums + static_cast<std::size_t>(columns.index[t]) * pixel_bytes;
      const std::uint32_t w = columns.weight[t];
      b += w * p[0], g += w * p[1], r += w * p[2];
      if (pixel_bytes == 4) a += w * p[3];
    }
    target[i] = pixel_value(b, g, r, a, opaque);
  }
}

// Target rows weighed side by side in the column pass, so that one weight
// multiplies a run of neighbouring values: code the compiler vectorises.
constexpr std::size_t kLanes = 8;

// Byte x of lane row l goes to x · kLanes + l.
void transpose_lanes(const std::uint16_t* rows, std::size_t row_bytes, std::uint16_t* transposed) {
  for (std::size_t x = 0; x < row_bytes; ++x)
    for (std::size_t lane = 0; lane < kLanes; ++lane) transposed[x * kLanes + lane] = rows[lane * row_bytes + x];
}

// The column pass of `used` target rows from their transposed row sums;
// lanes past them hold what an earlier batch left, weighed but not stored.
template <std::size_t kPixelBytes>
void weigh_columns_in_lanes(const std::uint16_t* transposed, const Taps& columns, const std::uint16_t* weights,
                            std::size_t width, std::size_t used, bool opaque, std::uint32_t* target,
                            std::size_t out_stride) {
  auto lane_values = [&](std::uint32_t t) {
    return transposed + static_cast<std::size_t>(columns.index[t]) * kPixelBytes * kLanes;
  };
  for (std::size_t i = 0; i < width; ++i) {
    // Every target pixel has a tap; the first sets the sums, which costs
    // less than clearing them.
    std::uint32_t sums[kPixelBytes][kLanes];
    const std::uint32_t first = columns.start[i];
    const std::uint16_t* p = lane_values(first);
    for (std::size_t c = 0; c < kPixelBytes; ++c)
      for (std::size_t lane = 0; lane < kLanes; ++lane) sums[c][lane] = std::uint32_t{weights[first]} * p[c * kLanes + lane];
    for (std::uint32_t t = first + 1; t < columns.start[i + 1]; ++t) {
      p = lane_values(t);
      for (std::size_t c = 0; c < kPixelBytes; ++c)
        for (std::size_t lane = 0; lane < kLanes; ++lane) sums[c][lane] += std::uint32_t{weights[t]} * p[c * kLanes + lane];
    }
    for (std::size_t lane = 0; lane < used; ++lane)
      target[lane * out_stride + i] =
          pixel_value(sums[0][lane], sums[1][lane], sums[2][lane], kPixelBytes == 4 ? sums[3][lane] : 0, opaque);
  }
}

bool standard_32(const DibView& dib) {
  return dib.masks[0] == 0xFF0000 && dib.masks[1] == 0xFF00 && dib.masks[2] == 0xFF;
}

// Every target pixel one source pixel (the same size, or the nearest
// pixel): copied, with nothing to weigh.
void copy_single_pixels(const DibView& dib, const Taps& columns, const Taps& rows, std::size_t width, bool keep_alpha,
                        std::uint32_t* out, std::size_t out_stride) {
  const bool direct24 = dib.bit_count == 24;
  const bool direct32 = dib.bit_count == 32 && standard_32(dib);
  const bool opaque = !keep_alpha || dib.bit_count != 32;
  std::vector<std::uint32_t> converted(direct24 || direct32 ? 0 : static_cast<std::size_t>(dib.width));
  for (std::size_t j = 0; j + 1 < rows.start.size(); ++j) {
    std::uint32_t* target = out + j * out_stride;
    if (direct24) {
      const std::uint8_t* row = dib.row(rows.index[j]);
      for (std::size_t i = 0; i < width; ++i) {
        const std::uint8_t* p = row + static_cast<std::size_t>(columns.index[i]) * 3;
        target[i] = 0xFF000000u | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
      }
      continue;
    }
    const std::uint8_t* row = dib.row(rows.index[j]);
    if (!direct32) {
      convert_row(dib, rows.index[j], keep_alpha, converted.data());
      row = reinterpret_cast<const std::uint8_t*>(converted.data());
    }
    for (std::size_t i = 0; i < width; ++i) {
      std::uint32_t pixel = 0;  // blue, green, red, alpha bytes
      std::memcpy(&pixel, row + static_cast<std::size_t>(columns.index[i]) * 4, 4);
      target[i] = pixel | (opaque ? 0xFF000000u : 0);
    }
  }
}

// Every target pixel the AND of the source pixels its taps name.
void and_scans(const DibView& dib, const Taps& columns, const Taps& rows, std::size_t width, bool keep_alpha,
               std::uint32_t* out, std::size_t out_stride) {
  std::vector<std::uint32_t> converted(static_cast<std::size_t>(dib.width));
  const std::uint32_t opaque = keep_alpha && dib.bit_count == 32 ? 0 : 0xFF000000u;
  for (std::size_t j = 0; j + 1 < rows.start.size(); ++j) {
    std::uint32_t* target = out + j * out_stride;
    std::fill(target, target + width, ~0u);
    for (std::uint32_t t = rows.start[j]; t < rows.start[j + 1]; ++t) {
      convert_row(dib, rows.index[t], keep_alpha, converted.data());
      for (std::size_t i = 0; i < width; ++i)
        for (std::uint32_t c = columns.start[i]; c < columns.start[i + 1]; ++c) target[i] &= converted[columns.index[c]];
    }
    for (std::size_t i = 0; i < width; ++i) target[i] |= opaque;
  }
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

  // Without a reduction, ANDing scans picks single pixels: the faster path does that.
  if (filter == Filter::AndScans && source.width <= target_width && source.height <= target_height)
    filter = Filter::Nearest;
  const Taps columns(source.x, source.width, target_width, window.x0, window.x1, dib.width, filter, kColumnOne);
  const Taps rows(source.y, source.height, target_height, window.y0, window.y1, dib.height, filter, kRowOne);
  const std::size_t width = static_cast<std::size_t>(window.width());
  if (filter == Filter::AndScans) {
    and_scans(dib, columns, rows, width, keep_alpha, out, out_stride);
    return true;
  }

  if (columns.picks_single_pixels(kColumnOne) && rows.picks_single_pixels(kRowOne)) {
    copy_single_pixels(dib, columns, rows, width, keep_alpha, out, out_stride);
    return true;
  }

  // Rows first: the source rows under a target row are summed once,
  // byte by byte; then each target pixel weighs the columns it covers.
  const bool direct24 = dib.bit_count == 24;
  const bool direct32 = dib.bit_count == 32 && standard_32(dib);
  const std::size_t pixel_bytes = direct24 ? 3 : 4;
  const std::size_t row_bytes = static_cast<std::size_t>(dib.width) * pixel_bytes;
  std::vector<std::uint32_t> converted(direct24 || direct32 ? 0 : static_cast<std::size_t>(dib.width));
  const bool opaque = !keep_alpha || dib.bit_count != 32;
  const std::size_t target_rows = rows.start.size() - 1;
  const bool in_lanes = columns.fit_16_bits();
  const std::size_t lanes = in_lanes ? kLanes : 1;
  std::vector<std::uint16_t> sums(row_bytes * lanes);
  std::vector<std::uint16_t> transposed(in_lanes ? row_bytes * kLanes : 0);
  const std::vector<std::uint16_t> weights16 = in_lanes ? columns.weights_16() : std::vector<std::uint16_t>{};

  for (std::size_t first = 0; first < target_rows; first += lanes) {
    const std::size_t used = std::min(lanes, target_rows - first);
    for (std::size_t lane = 0; lane < used; ++lane) {
      const std::size_t j = first + lane;
      std::uint16_t* lane_sums = sums.data() + lane * row_bytes;
      if (direct24 || direct32) {
        sum_rows(dib, rows, j, row_bytes, lane_sums);
        continue;
      }
      std::fill(lane_sums, lane_sums + row_bytes, 0);
      for (std::uint32_t t = rows.start[j]; t < rows.start[j + 1]; ++t) {
        convert_row(dib, rows.index[t], keep_alpha, converted.data());
        accumulate(reinterpret_cast<const std::uint8_t*>(converted.data()), row_bytes,
                   static_cast<std::uint16_t>(rows.weight[t]), lane_sums);
      }
    }
    std::uint32_t* target = out + first * out_stride;
    if (!in_lanes) {
      weigh_columns(sums.data(), columns, pixel_bytes, width, opaque, target);
      continue;
    }
    transpose_lanes(sums.data(), row_bytes, transposed.data());
    if (pixel_bytes == 3)
      weigh_columns_in_lanes<3>(transposed.data(), columns, weights16.data(), width, used, opaque, target, out_stride);
    else
      weigh_columns_in_lanes<4>(transposed.data(), columns, weights16.data(), width, used, opaque, target, out_stride);
  }
  return true;
}

}  // namespace orvik::platform::emf
