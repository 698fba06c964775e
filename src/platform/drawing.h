// Drawing contexts and bitmap surfaces, in the terms GDI uses for them:
// colours are COLORREF values, rectangles are right/bottom exclusive, and a
// context has one selected brush, pen, font and (for memory contexts) bitmap.
// Windows implements this with GDI itself; Linux with QImage and QPainter,
// and with the EMF recorder for metafile recordings. Nothing here throws.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/geometry.h"

namespace orvik::platform {

// Red in bits 0-7, green in bits 8-15, blue in bits 16-23.
using Colour = std::uint32_t;

constexpr Colour rgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
  return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}
constexpr std::uint32_t red_of(Colour c) { return c & 0xFF; }
constexpr std::uint32_t green_of(Colour c) { return (c >> 8) & 0xFF; }
constexpr std::uint32_t blue_of(Colour c) { return (c >> 16) & 0xFF; }

// The system colours the program paints with (GetSysColor indices).
enum class SystemColour : int {
  Window = 5,
  WindowText = 8,
  Highlight = 13,
  HighlightText = 14,
  ButtonFace = 15,
  Light3D = 22
};
Colour system_colour(SystemColour which);

inline constexpr std::uint32_t kSrcCopy = 0x00CC0020;
inline constexpr int kGdiError = -1;

enum class StretchMode : int { BlackOnWhite = 1, WhiteOnBlack = 2, ColorOnColor = 3, Halftone = 4 };
enum class BackgroundMode : int { Transparent = 1, Opaque = 2 };

struct BrushStyle {
  bool null = false;  // the hollow brush: fills nothing
  Colour colour = 0;
  static BrushStyle Solid(Colour c) { return {false, c}; }
  static BrushStyle Null() { return {true, 0}; }
};

struct PenStyle {
  bool null = false;  // draws no outline
  std::int32_t width = 0;  // 0 is one device pixel, whatever the scale
  Colour colour = 0;
  static PenStyle Solid(Colour c, std::int32_t width = 0) { return {false, width, c}; }
  static PenStyle Null() { return {true, 0, 0}; }
};

struct FontStyle {
  std::string face;        // UTF-8
  std::int32_t height = 0; // negative: character height in pixels; positive: cell height
  std::int32_t weight = 400;
  bool italic = false;
};

// A bitmap of GDI's device-independent layout: a BITMAPINFOHEADER with its
// colour table (`info`) and rows padded to 4 bytes, bottom-up when the
// header's height is positive. The pixels stay valid as long as the object.
class DibSection {
 public:
  virtual ~DibSection() = default;
  DibSection(const DibSection&) = delete;
  DibSection& operator=(const DibSection&) = delete;
  DibSection(DibSection&&) = delete;
  DibSection& operator=(DibSection&&) = delete;

  virtual std::uint8_t* bits() = 0;
  virtual std::span<const std::uint8_t> info() const = 0;
  // Width and height from the header, the height taken positive.
  virtual Size size() const = 0;

 protected:
  DibSection() = default;
};

// Makes a section from `info` (BITMAPINFOHEADER, 40 bytes, followed by the
// colour table its bit count needs); null when the platform refuses.
std::unique_ptr<DibSection> create_dib_section(std::span<const std::uint8_t> info);

class DrawingContext;
class MemoryContext;

// What a selection replaced and what it created, for putting it back.
struct Selection {
  std::uintptr_t previous = 0;
  std::uintptr_t created = 0;
  bool ok = false;
};
enum class ObjectKind { Brush, Pen, Font, Bitmap };

// Selects a brush, pen, font or bitmap into a context for the lifetime of
// this object; the previous selection is restored and what was created for
// it released at destruction.
class SelectedObject {
 public:
  SelectedObject(DrawingContext& dc, const BrushStyle& brush);
  SelectedObject(DrawingContext& dc, const PenStyle& pen);
  SelectedObject(DrawingContext& dc, const FontStyle& font);
  SelectedObject(MemoryContext& dc, DibSection& bitmap);
  ~SelectedObject();
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;
  SelectedObject(SelectedObject&&) = delete;
  SelectedObject& operator=(SelectedObject&&) = delete;

  bool ok() const { return selection_.ok; }

 private:
  DrawingContext& dc_;
  const ObjectKind kind_;
  const Selection selection_;
};

// Text flags for draw_text (DrawText's DT_ values that the program uses).
inline constexpr std::uint32_t kTextVCentre = 0x4;
inline constexpr std::uint32_t kTextSingleLine = 0x20;

class DrawingContext {
 public:
  virtual ~DrawingContext() = default;
  DrawingContext(const DrawingContext&) = delete;
  DrawingContext& operator=(const DrawingContext&) = delete;
  DrawingContext(DrawingContext&&) = delete;
  DrawingContext& operator=(DrawingContext&&) = delete;

  // FillRect with a solid brush of `colour`, made and released here.
  virtual void fill_rect(const Rect& rect, Colour colour) = 0;
  // The outline with the selected pen, the inside with the selected brush.
  virtual bool rectangle(const Rect& rect) = 0;
  virtual bool round_rect(const Rect& rect, std::int32_t ellipse_width, std::int32_t ellipse_height) = 0;
  virtual bool polygon(std::span<const Point> points) = 0;

  // Text in the active code page with the selected font and text colour;
  // the origin is the top left of the text's cell.
  virtual bool text_out(Point origin, const std::string& text) = 0;
  virtual Size text_extent(const std::string& text) = 0;
  // DrawText: left-aligned, clipped to `rect`; kTextVCentre with
  // kTextSingleLine centres the line vertically.
  virtual bool draw_text(const Rect& rect, const std::string& text, std::uint32_t flags) = 0;
  virtual Colour set_text_colour(Colour colour) = 0;
  virtual BackgroundMode set_background_mode(BackgroundMode mode) = 0;

  virtual StretchMode set_stretch_mode(StretchMode mode) = 0;
  // StretchDIBits with DIB_RGB_COLORS: the source rectangle counts rows
  // from the bottom of a bottom-up bitmap as GDI does. Answers the number
  // of scan lines copied, or kGdiError.
  virtual int stretch_dib_bits(const Rect& dest, const Rect& source, const void* bits,
                               std::span<const std::uint8_t> info, std::uint32_t rop) = 0;
  // StretchBlt from the bitmap selected into `source`.
  virtual bool stretch_blt(const Rect& dest, MemoryContext& source, const Rect& source_rect, std::uint32_t rop) = 0;
  // AlphaBlend with per-pixel alpha (the source holds premultiplied 32-bit
  // pixels) and a constant alpha on top.
  virtual bool alpha_blend(const Rect& dest, MemoryContext& source, const Rect& source_rect,
                           std::uint8_t constant_alpha) = 0;

 protected:
  DrawingContext() = default;

 private:
  friend class SelectedObject;
  virtual Selection select_brush(const BrushStyle& brush) = 0;
  virtual Selection select_pen(const PenStyle& pen) = 0;
  virtual Selection select_font(const FontStyle& font) = 0;
  virtual void restore(ObjectKind kind, const Selection& selection) = 0;
};

// A context that draws into the bitmap selected into it.
class MemoryContext : public DrawingContext {
 public:
  // The bitmap selected through SelectedObject, or null.
  virtual DibSection* selected_bitmap() const = 0;

 private:
  friend class SelectedObject;
  virtual Selection select_bitmap(DibSection& bitmap) = 0;
};

// CreateCompatibleDC of the screen; null when the platform refuses.
std::unique_ptr<MemoryContext> create_memory_context();

// The platform's code of the last failed drawing call (GetLastError on
// Windows), for diagnostics.
std::uint32_t last_drawing_error();

}  // namespace orvik::platform
