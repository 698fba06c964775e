/*
 * Keeps an off-screen DIB selected into a memory context and scales it into a target rectangle; a
 * separate pair of functions plays a metafile fitted into a rectangle. A non-null info_ is the
 * mark of a held surface, and its header bytes are the class's only record of width, height and
 * depth. CreateSurface has to succeed before FillBytes and Draw do anything, and both answer
 * quietly without a surface.
 */
#include "draw/memory_dc.h"

#include <cstring>
#include <iostream>

#include "draw/radix_text.h"
#include "platform/metafile.h"
#include "platform/winres/byte_reader.h"

namespace orvik {
namespace {

// Byte offsets of BITMAPINFOHEADER fields, which are read and written as little-endian bytes.
constexpr std::size_t kBiSize = 0, kBiWidth = 4, kBiHeight = 8, kBiPlanes = 12, kBiBitCount = 14, kBiSizeImage = 20;
constexpr std::uint32_t kHeaderBytes = 40;

void put16(std::uint8_t* at, std::uint32_t v) {
  at[0] = static_cast<std::uint8_t>(v), at[1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(std::uint8_t* at, std::uint32_t v) {
  put16(at, v & 0xFFFF);
  put16(at + 2, v >> 16);
}

}  // namespace

Memory_DC::Memory_DC() = default;

Memory_DC::~Memory_DC() { ReleaseSurface(); }

// Needs info_ to be set; the callers check or set it first.
std::int32_t Memory_DC::header_field(std::size_t offset) const {
  return static_cast<std::int32_t>(platform::winres::load_little_endian<std::uint32_t>(info_.get() + offset));
}

std::uint32_t Memory_DC::image_size() const { return static_cast<std::uint32_t>(header_field(kBiSizeImage)); }

std::span<const std::uint8_t> Memory_DC::Info() const {
  if (!info_) return {};
  return {info_.get(), kBitmapInfoBytes};
}

// Builds into locals and moves them into the members only once the DIB exists, so an early failure
// leaves the object empty. The previous surface is already gone by then and is not kept on
// failure.
bool Memory_DC::CreateSurface(platform::Size size, int bitCount) {
  ReleaseSurface();
  std::unique_ptr<platform::MemoryContext> dc = platform::create_memory_context();
  if (!dc) return false;

  auto info = std::make_unique<std::uint8_t[]>(kBitmapInfoBytes);  // zero-filled
  // Sides of zero or less become 1, so Draw can divide by the stored width and height.
  const std::int32_t width = size.width > 0 ? size.width : 1;
  const std::int32_t height = size.height > 0 ? size.height : 1;
  // Rows padded to 4 bytes; a DWORD, as the header stores it.
  const auto row_bytes = static_cast<std::uint32_t>((static_cast<std::int64_t>(bitCount) * width + 31) / 32 * 4);
  put32(&info[kBiSize], kHeaderBytes);
  put32(&info[kBiWidth], static_cast<std::uint32_t>(width));
  put32(&info[kBiHeight], static_cast<std::uint32_t>(height));  // positive: bottom-up
  put16(&info[kBiPlanes], 1);
  put16(&info[kBiBitCount], static_cast<std::uint32_t>(bitCount));
  // Five pixels at 24 bits make (120 + 31) / 32 = 4 DWORDs, or 16 bytes a row; three rows store
  // 48. The memset calls rely on this size.
  put32(&info[kBiSizeImage], row_bytes * static_cast<std::uint32_t>(height));

  std::unique_ptr<platform::DibSection> bitmap = platform::create_dib_section({info.get(), kBitmapInfoBytes});
  if (!bitmap || bitmap->bits() == nullptr) return false;

  dc_ = std::move(dc);
  bitmap_ = std::move(bitmap);
  info_ = std::move(info);
  bits_ = bitmap_->bits();
  std::memset(bits_, 0, image_size());
  // Comes after the moves because the selection refers to the member context and bitmap; with
  // info_ set, ReleaseSurface can undo a failure here.
  previousBitmap_.emplace(*dc_, *bitmap_);
  if (!previousBitmap_->ok()) {
    ReleaseSurface();
    return false;
  }
  return true;
}

bool Memory_DC::ReleaseSurface() {
  if (!info_) return false;
  // The selection must end while context and bitmap both exist, since GDI does not delete a bitmap
  // that is still selected.
  previousBitmap_.reset();  // puts the context's previous bitmap back
  bitmap_.reset();
  info_.reset();
  dc_.reset();
  bits_ = nullptr;
  return true;
}

platform::MemoryContext* Memory_DC::SurfaceDC() { return info_ ? dc_.get() : nullptr; }

void Memory_DC::FillBytes(std::uint32_t value) {
  if (!info_) return;
  // Only the low byte counts: 0x123456 fills every byte of the pixels with 0x56.
  std::memset(bits_, static_cast<int>(value & 0xFF), image_size());
}

bool Memory_DC::Draw(platform::DrawingContext& target, const platform::Rect& rect, std::uint32_t rop) {
  if (!info_) return false;
  const std::int32_t W = header_field(kBiWidth), H = header_field(kBiHeight);
  const std::int32_t left = rect.left, top = rect.top;
  // A right or bottom of 0 stands for the surface's own width or height, so an all-zero rectangle
  // draws at natural size.
  const std::int32_t right = rect.right != 0 ? rect.right : W;
  const std::int32_t bottom = rect.bottom != 0 ? rect.bottom : H;
  const std::int64_t boxW = right - left, boxH = bottom - top;
  // Takes the smaller of the two scales, compared by cross-multiplying. A 400x200 surface in a
  // 100x100 box compares 40000 with 20000, so g is 100 / 400 = 0.25 and the result is 100x50,
  // placed 25 below the top.
  const double g = boxH * W < boxW * H ? static_cast<double>(boxH) / H : static_cast<double>(boxW) / W;
  const auto dw = static_cast<std::int32_t>(W * g), dh = static_cast<std::int32_t>(H * g);
  const auto x = static_cast<std::int32_t>(left + (boxW / 2 - dw / 2));
  const auto y = static_cast<std::int32_t>(top + (boxH / 2 - dh / 2));
  const platform::Rect dest{x, y, x + dw, y + dh};

  const int bit_count = platform::winres::load_little_endian<std::uint16_t>(info_.get() + kBiBitCount);
  // The 32-bit path blends and does not use rop. On both paths a failed platform call is only
  // logged, so the answer tells whether a surface was held.
  if (bit_count == 32) {
    if (!target.alpha_blend(dest, *dc_, {0, 0, W, H}, 255))
      std::cerr << "Memory_DC::Draw AlphaBlend    failed 0x" << ToRadixTextPadded(platform::last_drawing_error(), 16, 8)
                << '\n';
    return true;
  }
  target.set_stretch_mode(platform::StretchMode::Halftone);
  if (target.stretch_dib_bits(dest, {0, 0, W, H}, bits_, Info(), rop) == platform::kGdiError)
    std::cerr << "Memory_DC::Draw StretchDIBits failed 0x" << ToRadixTextPadded(platform::last_drawing_error(), 16, 8)
              << '\n';
  return true;
}

platform::Rect FitMetafileRect(const std::optional<platform::Rect>& bounds, const platform::Rect& rect) {
  const double srcW = bounds ? static_cast<double>(bounds->right) - bounds->left : rect.width();
  const double srcH = bounds ? static_cast<double>(bounds->bottom) - bounds->top : rect.height();
  // An empty source side would divide by zero below, so the target is used unfitted.
  if (static_cast<std::int64_t>(srcW) == 0 || static_cast<std::int64_t>(srcH) == 0) return rect;
  const double dstW = rect.right - rect.left, dstH = rect.bottom - rect.top;
  double newW = 0, newH = 0;
  if (dstH / srcH < dstW / srcW) {
    newH = dstH;
    newW = dstH * srcW / srcH;
  } else {
    newW = dstW;
    newH = dstW * srcH / srcW;
  }
  const std::int32_t cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
  auto half = [](double v, double by) { return static_cast<std::int32_t>(v * by); };
  // Each half is truncated toward zero, which keeps the result symmetric about the centre. Bounds
  // of 200x100 in {0, 0, 100, 100} give 100x50 and so {0, 25, 100, 75}.
  return {cx - half(newW, 0.5), cy - half(newH, 0.5), cx - half(newW, -0.5), cy - half(newH, -0.5)};
}

bool PlayMetafileFit(platform::DrawingContext& dc, const std::string& path, const platform::Rect& rect) {
  const std::unique_ptr<platform::EnhMetafile> metafile = platform::open_enh_metafile(path);
  if (!metafile) return true;
  metafile->play(dc, FitMetafileRect(metafile->bounds(), rect));
  return true;
}

}  // namespace orvik
