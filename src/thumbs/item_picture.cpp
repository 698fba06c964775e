/*
 * Gets an item's picture on the first draw that needs it, and fits it into the caller's box. A
 * thumbnail bitmap is preferred, and an icon is asked for only when there is none. What was
 * obtained stays in the members for later draws, until Reset or SetPath drops it.
 */
#include "thumbs/item_picture.h"

#include <algorithm>
#include <cstdlib>

#include "files/path_primitives.h"
#include "thumbs/bitmap_stretch.h"
#include "thumbs/icon_fitting.h"
#include "thumbs/picture_fit.h"

namespace orvik {

bool ItemPicture::Reset() {
  bitmap_.reset();
  icon_.reset();
  requestWidth_ = kInitialRequest;
  requestHeight_ = kInitialRequest;
  path_.clear();
  return true;
}

bool ItemPicture::SetPath(const std::string& path) {
  Reset();
  path_ = path;
  return true;
}

std::string ItemPicture::GetPath() const { return path_; }

bool ItemPicture::Acquire(std::int32_t width, std::int32_t height) {
  // Leaving before the request size is touched keeps RequestSize at its earlier value, and the
  // next draw tries again.
  if (!path_exists(path_.c_str())) return false;
  // The minimum applies to each side separately: a 20 × 100 box asks for 32 × 100.
  requestWidth_ = std::max(width, kMinimumRequest);
  requestHeight_ = std::max(height, kMinimumRequest);
  bitmap_ = platform::extract_shell_thumbnail(path_, {requestWidth_, requestHeight_});
  if (!bitmap_) icon_ = platform::shell_icon(path_);
  // True even when no icon came back either; DrawInto tests both pointers again.
  return true;
}

// Needs bitmap_ to be held. A zero width or height is replaced by the bitmap's own.
bool ItemPicture::DrawBitmap(platform::DrawingContext& dc, std::int32_t left, std::int32_t top, std::int32_t width,
                             std::int32_t height) {
  const platform::Size own = bitmap_->size();
  if (width == 0) width = own.width;
  if (height == 0) height = own.height;
  if (own.width == 0 || own.height == 0) return StretchBitmap(dc, left, top, bitmap_.get(), 0, 0);
  const platform::Rect place = fit_centred({left, top}, {width, height}, own);
  return StretchBitmap(dc, place.left, place.top, bitmap_.get(), place.width(), place.height());
}

bool ItemPicture::DrawInto(platform::DrawingContext* dc, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                           std::int32_t y2) {
  if (dc == nullptr || path_.empty()) return false;
  const std::int32_t width = std::abs(x2 - x1);
  const std::int32_t height = std::abs(y2 - y1);
  // Only the draw that acquires sets the request size; a later, larger box scales the picture
  // already held.
  if (!bitmap_ && !icon_ && !Acquire(width, height)) return false;
  if (bitmap_) return DrawBitmap(*dc, std::min(x1, x2), std::min(y1, y2), width, height);
  if (icon_) return DrawIconFitted(*dc, x1, y1, x2, y2, icon_.get(), true, false);
  return false;
}

}  // namespace orvik
