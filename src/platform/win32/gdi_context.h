// A GDI device context behind the drawing seam. A memory context made here
// is deleted with the object; a context handed in (a window's, a metafile
// recording's) stays its owner's.
#pragma once

#include <windows.h>

#include <vector>

#include "platform/drawing.h"
#include "platform/win32/gdi_dib_section.h"

namespace orvik::platform::win32 {

class GdiContext final : public MemoryContext {
 public:
  enum class Ownership { Borrowed, DeleteDC };
  GdiContext(HDC dc, Ownership ownership) : dc_(dc), ownership_(ownership) {}
  ~GdiContext() override;

  HDC handle() const { return dc_; }

  void fill_rect(const Rect& rect, Colour colour) override;
  bool rectangle(const Rect& rect) override;
  bool round_rect(const Rect& rect, std::int32_t ellipse_width, std::int32_t ellipse_height) override;
  bool polygon(std::span<const Point> points) override;
  bool text_out(Point origin, const std::string& text) override;
  Size text_extent(const std::string& text) override;
  bool draw_text(const Rect& rect, const std::string& text, std::uint32_t flags) override;
  Colour set_text_colour(Colour colour) override;
  BackgroundMode set_background_mode(BackgroundMode mode) override;
  StretchMode set_stretch_mode(StretchMode mode) override;
  int stretch_dib_bits(const Rect& dest, const Rect& source, const void* bits, std::span<const std::uint8_t> info,
                       std::uint32_t rop) override;
  bool stretch_blt(const Rect& dest, MemoryContext& source, const Rect& source_rect, std::uint32_t rop) override;
  bool alpha_blend(const Rect& dest, MemoryContext& source, const Rect& source_rect,
                   std::uint8_t constant_alpha) override;
  DibSection* selected_bitmap() const override { return bitmaps_.empty() ? nullptr : bitmaps_.back(); }

 private:
  Selection select_brush(const BrushStyle& brush) override;
  Selection select_pen(const PenStyle& pen) override;
  Selection select_font(const FontStyle& font) override;
  Selection select_bitmap(DibSection& bitmap) override;
  void restore(ObjectKind kind, const Selection& selection) override;
  // Selects `object`, made for this selection when `created`.
  Selection select(HGDIOBJ object, bool created);

  const HDC dc_;
  const Ownership ownership_;
  std::vector<GdiDibSection*> bitmaps_;  // selected through SelectedObject, innermost last
};

}  // namespace orvik::platform::win32
