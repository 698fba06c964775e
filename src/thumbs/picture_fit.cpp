/*
 * Scales a picture by the smaller of the two box-to-picture ratios, so that neither side passes
 * the box, and centres the result.
 */
#include "thumbs/picture_fit.h"

#include <cstdint>

namespace orvik {

platform::Rect fit_centred(platform::Point origin, platform::Size box, platform::Size picture) {
  // 64-bit products: a picture side times a box side can pass 2^31.
  const bool height_bound = std::int64_t{picture.width} * box.height < std::int64_t{picture.height} * box.width;
  // A 400 × 200 picture in a 100 × 100 box is bound by width: the scale is 0.25, the size 100 ×
  // 50, and the top moves down by 25.
  const double scale = height_bound ? static_cast<double>(box.height) / picture.height
                                    : static_cast<double>(box.width) / picture.width;
  const auto width = static_cast<std::int32_t>(picture.width * scale);
  const auto height = static_cast<std::int32_t>(picture.height * scale);
  const std::int32_t left = origin.x + (box.width - width) / 2;
  const std::int32_t top = origin.y + (box.height - height) / 2;
  return {left, top, left + width, top + height};
}

}  // namespace orvik
