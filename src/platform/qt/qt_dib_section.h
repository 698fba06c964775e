// A DIB section on Linux: zero-filled pixel memory in GDI's layout, with a
// QImage over the same memory for the formats QPainter can paint on
// (16-bit 555, 24-bit BGR, 32-bit premultiplied BGRA).
#pragma once

#include <QImage>

#include <memory>
#include <vector>

#include "platform/drawing.h"

namespace orvik::platform::qt {

class QtDibSection final : public DibSection {
 public:
  // Null when the header is not one we can hold.
  static std::unique_ptr<QtDibSection> create(std::span<const std::uint8_t> info);

  std::uint8_t* bits() override { return pixels_.get(); }
  std::span<const std::uint8_t> info() const override { return info_; }
  Size size() const override { return size_; }

  // The QImage over the pixels, null for formats QPainter cannot paint on.
  QImage* image() { return image_.isNull() ? nullptr : &image_; }
  bool bottom_up() const { return bottom_up_; }

 private:
  QtDibSection(std::vector<std::uint8_t> info, Size size, bool bottom_up, std::size_t stride, std::uint16_t bit_count);

  const std::vector<std::uint8_t> info_;
  const Size size_;
  const bool bottom_up_;
  const std::unique_ptr<std::uint8_t[]> pixels_;
  QImage image_;
};

}  // namespace orvik::platform::qt
