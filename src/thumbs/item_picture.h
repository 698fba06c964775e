// The picture of one item, as the desktop gives it: its thumbnail image, or
// else its icon. Acquired on the first draw and kept for later draws until
// the path changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/drawing.h"
#include "platform/geometry.h"
#include "platform/shell_picture.h"

namespace orvik {

class ItemPicture {
 public:
  ItemPicture() = default;
  virtual ~ItemPicture() = default;
  ItemPicture(const ItemPicture&) = delete;
  ItemPicture& operator=(const ItemPicture&) = delete;

  // Drops the picture, the path and the request size. Always true.
  virtual bool Reset();
  // Reset, then the new path: a new path always means a new acquisition.
  // Always true.
  virtual bool SetPath(const std::string& path);
  virtual std::string GetPath() const;
  // Fits the picture into the box from (x1, y1) to (x2, y2) of `dc`, keeping
  // its aspect ratio and centring it. False when there is no context, no
  // path, the item does not exist, the desktop has no picture of it, or the
  // drawing fails.
  virtual bool DrawInto(platform::DrawingContext* dc, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                        std::int32_t y2);

  // The size asked of the desktop: fixed at acquisition, at least 32 × 32.
  platform::Size RequestSize() const { return {requestWidth_, requestHeight_}; }

 private:
  static constexpr std::int32_t kInitialRequest = 512;
  static constexpr std::int32_t kMinimumRequest = 32;

  bool Acquire(std::int32_t width, std::int32_t height);
  bool DrawBitmap(platform::DrawingContext& dc, std::int32_t left, std::int32_t top, std::int32_t width,
                  std::int32_t height);

  // At most one of the two is held.
  std::unique_ptr<platform::DibSection> bitmap_;
  std::unique_ptr<platform::ShellIcon> icon_;
  std::string path_;
  std::int32_t requestWidth_ = kInitialRequest;
  std::int32_t requestHeight_ = kInitialRequest;
};

}  // namespace orvik
