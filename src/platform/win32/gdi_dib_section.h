// A DIB section made by CreateDIBSection with DIB_RGB_COLORS.
#pragma once

#include <windows.h>

#include <vector>

#include "platform/drawing.h"
#include "platform/win32/gdi_object.h"

namespace orvik::platform::win32 {

class GdiDibSection final : public DibSection {
 public:
  GdiDibSection(GdiObject bitmap, void* bits, std::vector<std::uint8_t> info, Size size)
      : bitmap_(std::move(bitmap)), bits_(static_cast<std::uint8_t*>(bits)), info_(std::move(info)), size_(size) {}

  // GDI may still be drawing into the section: finish that first.
  std::uint8_t* bits() override {
    ::GdiFlush();
    return bits_;
  }
  std::span<const std::uint8_t> info() const override { return info_; }
  Size size() const override { return size_; }
  HBITMAP handle() const { return static_cast<HBITMAP>(bitmap_.get()); }

 private:
  const GdiObject bitmap_;
  std::uint8_t* const bits_;
  const std::vector<std::uint8_t> info_;
  const Size size_;
};

}  // namespace orvik::platform::win32
