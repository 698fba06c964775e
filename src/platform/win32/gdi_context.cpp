/*
 * Carries out the platform's drawing calls on a GDI device context. Selecting a pen, brush, font
 * or bitmap returns a Selection that remembers the object it displaced and the one created for it,
 * if there was one; restore takes it back, reselects the former and deletes the latter. Shapes and
 * text use what is selected at the time, while fill_rect brings its own brush. Selected bitmaps
 * are also kept on a stack, so they must be restored in the reverse order of their selection.
 */
#include "platform/win32/gdi_context.h"

#include <string>

#include "platform/win32/halftone_reduction.h"

namespace orvik::platform {

// A new memory context holds a bitmap of a single monochrome pixel, so a real one has to be
// selected before drawing. The wrapper deletes the context.
std::unique_ptr<MemoryContext> create_memory_context() {
  HDC dc = ::CreateCompatibleDC(nullptr);
  if (dc == nullptr) return nullptr;
  return std::make_unique<win32::GdiContext>(dc, win32::GdiContext::Ownership::DeleteDC);
}

// Ask straight after the failed call, since later system calls may overwrite the thread's error
// value.
std::uint32_t last_drawing_error() { return ::GetLastError(); }

Colour system_colour(SystemColour which) { return ::GetSysColor(static_cast<int>(which)); }

}  // namespace orvik::platform

namespace orvik::platform::win32 {
namespace {

RECT to_rect(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

std::wstring widen_utf8(const std::string& text) {
  // The first call only measures; for an empty text it gives 0, and the result is an empty string.
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

}  // namespace

GdiContext::~GdiContext() {
  if (ownership_ == Ownership::DeleteDC) ::DeleteDC(dc_);
}

// `created` says who owns the object: a fresh one is recorded for restore to delete, or deleted
// here if GDI refuses it, while stock objects and bitmaps are recorded as 0 and left alone.
Selection GdiContext::select(HGDIOBJ object, bool created) {
  if (object == nullptr) return {};
  HGDIOBJ previous = ::SelectObject(dc_, object);
  if (previous == nullptr || previous == HGDI_ERROR) {
    if (created) ::DeleteObject(object);
    return {};
  }
  return {reinterpret_cast<std::uintptr_t>(previous), created ? reinterpret_cast<std::uintptr_t>(object) : 0, true};
}

Selection GdiContext::select_brush(const BrushStyle& brush) {
  if (brush.null) return select(::GetStockObject(NULL_BRUSH), false);
  // The mask keeps the three colour bytes, as GDI may take a set high byte for a palette
  // reference: 0xFF102030 becomes 0x102030.
  return select(::CreateSolidBrush(brush.colour & 0xFFFFFF), true);
}

Selection GdiContext::select_pen(const PenStyle& pen) {
  if (pen.null) return select(::GetStockObject(NULL_PEN), false);
  return select(::CreatePen(PS_SOLID, pen.width, pen.colour & 0xFFFFFF), true);
}

Selection GdiContext::select_font(const FontStyle& font) {
  LOGFONTW logical = {};
  logical.lfHeight = font.height;
  logical.lfWeight = font.weight;
  logical.lfItalic = font.italic ? TRUE : FALSE;
  logical.lfCharSet = DEFAULT_CHARSET;
  // Cut to 31 units, which leaves the last of the 32 in the zeroed structure as the terminator.
  const std::wstring face = widen_utf8(font.face).substr(0, LF_FACESIZE - 1);
  face.copy(logical.lfFaceName, face.size());
  return select(::CreateFontIndirectW(&logical), true);
}

Selection GdiContext::select_bitmap(DibSection& bitmap) {
  auto* section = dynamic_cast<GdiDibSection*>(&bitmap);
  if (section == nullptr) return {};
  const Selection selection = select(section->handle(), false);
  if (selection.ok) bitmaps_.push_back(section);
  return selection;
}

void GdiContext::restore(ObjectKind kind, const Selection& selection) {
  ::SelectObject(dc_, reinterpret_cast<HGDIOBJ>(selection.previous));
  // Deleted only after the previous object is back, because GDI does not delete a pen or brush
  // that is still selected.
  if (selection.created != 0) ::DeleteObject(reinterpret_cast<HGDIOBJ>(selection.created));
  // Pops the latest entry without comparing it, so pass only selections that succeeded; a failed
  // one pushed nothing.
  if (kind == ObjectKind::Bitmap && !bitmaps_.empty()) bitmaps_.pop_back();
}

void GdiContext::fill_rect(const Rect& rect, Colour colour) {
  const GdiObject brush(::CreateSolidBrush(colour & 0xFFFFFF));
  const RECT r = to_rect(rect);
  if (brush.get() != nullptr) ::FillRect(dc_, &r, static_cast<HBRUSH>(brush.get()));
}

bool GdiContext::rectangle(const Rect& r) { return ::Rectangle(dc_, r.left, r.top, r.right, r.bottom) != FALSE; }

bool GdiContext::round_rect(const Rect& r, std::int32_t ellipse_width, std::int32_t ellipse_height) {
  return ::RoundRect(dc_, r.left, r.top, r.right, r.bottom, ellipse_width, ellipse_height) != FALSE;
}

bool GdiContext::polygon(std::span<const Point> points) {
  std::vector<POINT> corners;
  corners.reserve(points.size());
  for (const Point& p : points) corners.push_back({p.x, p.y});
  return ::Polygon(dc_, corners.data(), static_cast<int>(corners.size())) != FALSE;
}

bool GdiContext::text_out(Point origin, const std::string& text) {
  return ::TextOutA(dc_, origin.x, origin.y, text.data(), static_cast<int>(text.size())) != FALSE;
}

Size GdiContext::text_extent(const std::string& text) {
  SIZE size = {};
  if (!::GetTextExtentPoint32A(dc_, text.data(), static_cast<int>(text.size()), &size)) return {};
  return {size.cx, size.cy};
}

bool GdiContext::draw_text(const Rect& rect, const std::string& text, std::uint32_t flags) {
  // DrawTextA may change the rectangle, as with DT_CALCRECT, but this is a local copy and the
  // caller's stays as it was.
  RECT r = to_rect(rect);
  return ::DrawTextA(dc_, text.data(), static_cast<int>(text.size()), &r, flags) != 0;
}

Colour GdiContext::set_text_colour(Colour colour) { return ::SetTextColor(dc_, colour & 0xFFFFFF); }

// The enumerators go to GDI as numbers and must equal its own constants. The mode in force before
// is returned, so a caller can put it back.
BackgroundMode GdiContext::set_background_mode(BackgroundMode mode) {
  return static_cast<BackgroundMode>(::SetBkMode(dc_, static_cast<int>(mode)));
}

StretchMode GdiContext::set_stretch_mode(StretchMode mode) {
  return static_cast<StretchMode>(::SetStretchBltMode(dc_, static_cast<int>(mode)));
}

int GdiContext::stretch_dib_bits(const Rect& dest, const Rect& source, const void* bits,
                                 std::span<const std::uint8_t> info, std::uint32_t rop) {
  // A halftone reduction drawn into pixels is averaged here; a recording
  // keeps the picture as it was given.
  const DWORD kind = ::GetObjectType(dc_);
  if (::GetStretchBltMode(dc_) == HALFTONE && kind != OBJ_ENHMETADC && kind != OBJ_METADC) {
    if (const std::optional<AveragedDib> averaged = average_reduction(dest, source, bits, info)) {
      // The averaged picture already has the destination's size, so it is copied one to one from
      // 0, 0. For a source of 400 by 300 drawn into 100 by 75, GDI handles 75 lines and the caller
      // is told 300.
      const int copied = ::StretchDIBits(dc_, dest.left, dest.top, dest.width(), dest.height(), 0, 0, dest.width(),
                                         dest.height(), averaged->pixels.data(), &averaged->info, DIB_RGB_COLORS, rop);
      // A failure as GDI gave it; else as many scan lines of the source as
      // GDI would have copied.
      return copied <= 0 ? copied : source.height();
    }
  }
  return ::StretchDIBits(dc_, dest.left, dest.top, dest.width(), dest.height(), source.left, source.top, source.width(),
                         source.height(), bits, reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, rop);
}

bool GdiContext::stretch_blt(const Rect& dest, MemoryContext& source, const Rect& from, std::uint32_t rop) {
  auto* gdi = dynamic_cast<GdiContext*>(&source);
  if (gdi == nullptr) return false;
  return ::StretchBlt(dc_, dest.left, dest.top, dest.width(), dest.height(), gdi->dc_, from.left, from.top, from.width(),
                      from.height(), rop) != FALSE;
}

bool GdiContext::alpha_blend(const Rect& dest, MemoryContext& source, const Rect& from, std::uint8_t constant_alpha) {
  auto* gdi = dynamic_cast<GdiContext*>(&source);
  if (gdi == nullptr) return false;
  // AC_SRC_ALPHA uses each pixel's own alpha and expects colours already multiplied by it.
  // constant_alpha scales the whole on top of that: 255 changes nothing, 128 about halves it.
  const BLENDFUNCTION blend = {AC_SRC_OVER, 0, constant_alpha, AC_SRC_ALPHA};
  return ::AlphaBlend(dc_, dest.left, dest.top, dest.width(), dest.height(), gdi->dc_, from.left, from.top, from.width(),
                      from.height(), blend) != FALSE;
}

}  // namespace orvik::platform::win32
