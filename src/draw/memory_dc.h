// An off-screen drawing surface: a DIB section selected into a memory
// context. Row drawing plays a thumbnail into one at up to four times the
// row's size and has Draw scale it into the row, keeping its aspect ratio.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/drawing.h"

namespace orvik {

// The 40-byte BITMAPINFOHEADER and room for a 256-entry colour table.
inline constexpr std::size_t kBitmapInfoBytes = 1064;

class Memory_DC {
 public:
  Memory_DC();
  Memory_DC(const Memory_DC&) = delete;
  Memory_DC& operator=(const Memory_DC&) = delete;
  Memory_DC(Memory_DC&&) = delete;
  Memory_DC& operator=(Memory_DC&&) = delete;

  virtual bool CreateSurface(platform::Size size, int bitCount);
  virtual bool ReleaseSurface();
  virtual platform::MemoryContext* SurfaceDC();
  virtual void FillBytes(std::uint32_t value);
  virtual bool Draw(platform::DrawingContext& target, const platform::Rect& rect, std::uint32_t rop);
  // Releases a surface still held, as ReleaseSurface does. Virtual, as the
  // operations are, so that a derived surface is destroyed whole; declared
  // after them to leave their slot order as it was.
  virtual ~Memory_DC();

  // The header as CreateSurface wrote it; empty while no surface is held.
  std::span<const std::uint8_t> Info() const;
  // The pixels, with the platform's pending drawing into them finished.
  std::uint8_t* Bits() const { return bitmap_ ? bitmap_->bits() : nullptr; }

 private:
  std::int32_t header_field(std::size_t offset) const;
  std::uint32_t image_size() const;

  std::unique_ptr<platform::MemoryContext> dc_;
  std::unique_ptr<platform::DibSection> bitmap_;
  std::optional<platform::SelectedObject> previousBitmap_;
  std::unique_ptr<std::uint8_t[]> info_;  // kBitmapInfoBytes, zero-filled
  std::uint8_t* bits_ = nullptr;          // owned by bitmap_
};

// Plays the EMF file `path` into `rect` of `dc`, fitted with its aspect
// ratio kept and centred. Answers true, also when nothing could be played.
bool PlayMetafileFit(platform::DrawingContext& dc, const std::string& path, const platform::Rect& rect);

// The rectangle PlayMetafileFit plays into, from the metafile's bounds
// (nothing when its header could not be read).
platform::Rect FitMetafileRect(const std::optional<platform::Rect>& bounds, const platform::Rect& rect);

}  // namespace orvik
