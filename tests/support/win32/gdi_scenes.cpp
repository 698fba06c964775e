#include "support/gdi_scenes.h"

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/win32/gdi_context.h"

namespace orvik::testing {
namespace {

class Selected {
 public:
  Selected(HDC dc, HGDIOBJ object) : dc_(dc), object_(object), previous_(::SelectObject(dc, object)) {}
  ~Selected() {
    ::SelectObject(dc_, previous_);
    ::DeleteObject(object_);
  }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  const HDC dc_;
  const HGDIOBJ object_;
  const HGDIOBJ previous_;
};

void fill(HDC dc, RECT r, COLORREF colour) {
  HBRUSH brush = ::CreateSolidBrush(colour);
  ::FillRect(dc, &r, brush);
  ::DeleteObject(brush);
}

void lines(void* handle) {
  const HDC dc = static_cast<HDC>(handle);
  fill(dc, {0, 0, 64, 48}, RGB(255, 255, 255));
  {
    Selected pen(dc, ::CreatePen(PS_SOLID, 1, RGB(200, 0, 0)));
    Selected brush(dc, ::CreateSolidBrush(RGB(0, 120, 255)));
    ::Ellipse(dc, 2, 2, 30, 22);
    const POINT zigzag[] = {{34, 4}, {40, 20}, {46, 4}, {52, 20}, {60, 4}};
    ::Polyline(dc, zigzag, 5);
  }
  {
    Selected pen(dc, ::CreatePen(PS_SOLID, 3, RGB(0, 140, 0)));
    const POINT curve[] = {{4, 40}, {14, 24}, {24, 44}, {34, 30}};
    ::PolyBezier(dc, curve, 4);
    ::MoveToEx(dc, 40, 28, nullptr);
    ::LineTo(dc, 60, 42);
  }
  {
    Selected pen(dc, ::GetStockObject(NULL_PEN));
    Selected brush(dc, ::CreateSolidBrush(RGB(250, 180, 0)));
    const POINT star[] = {{44, 46}, {50, 26}, {56, 46}, {40, 34}, {60, 34}};
    ::SetPolyFillMode(dc, WINDING);
    ::Polygon(dc, star, 5);
  }
}

void mapped(void* handle) {
  const HDC dc = static_cast<HDC>(handle);
  fill(dc, {0, 0, 64, 48}, RGB(230, 230, 230));
  const int saved = ::SaveDC(dc);
  ::SetMapMode(dc, MM_ANISOTROPIC);
  ::SetWindowExtEx(dc, 128, 96, nullptr);
  ::SetViewportExtEx(dc, 64, 48, nullptr);
  {
    Selected brush(dc, ::CreateSolidBrush(RGB(160, 0, 160)));
    Selected pen(dc, ::GetStockObject(NULL_PEN));
    ::Rectangle(dc, 8, 8, 60, 40);
    ::RoundRect(dc, 70, 8, 120, 40, 20, 20);
  }
  ::SetGraphicsMode(dc, GM_ADVANCED);
  const XFORM shift = {1, 0, 0, 1, 20, 50};
  ::SetWorldTransform(dc, &shift);
  {
    Selected brush(dc, ::CreateSolidBrush(RGB(0, 100, 100)));
    ::Rectangle(dc, 0, 0, 30, 30);
  }
  ::ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
  ::IntersectClipRect(dc, 70, 50, 124, 92);
  fill(dc, {0, 0, 128, 96}, RGB(255, 120, 0));
  ::RestoreDC(dc, saved);
  fill(dc, {0, 44, 8, 48}, RGB(0, 0, 0));  // after the restore: device units again
}

void arcs(void* handle) {
  const HDC dc = static_cast<HDC>(handle);
  fill(dc, {0, 0, 64, 48}, RGB(255, 255, 255));
  Selected pen(dc, ::CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
  Selected brush(dc, ::CreateSolidBrush(RGB(255, 60, 60)));
  ::Arc(dc, 2, 2, 30, 22, 30, 12, 16, 2);  // a quarter, counter-clockwise
  ::SetArcDirection(dc, AD_CLOCKWISE);
  ::Arc(dc, 34, 2, 62, 22, 62, 12, 48, 2);  // three quarters, clockwise
  ::SetArcDirection(dc, AD_COUNTERCLOCKWISE);
  ::Pie(dc, 2, 24, 30, 46, 30, 35, 16, 24);
  ::Chord(dc, 34, 24, 62, 46, 62, 35, 34, 35);
  ::MoveToEx(dc, 40, 46, nullptr);
  ::AngleArc(dc, 48, 36, 6, 0.0f, 270.0f);
}

// A 24-bit bottom-up DIB whose every pixel differs from its neighbours,
// so that a scaled or shifted copy shows.
struct Dib24 {
  BITMAPINFO info{};
  std::vector<std::uint8_t> bits;
};

Dib24 dib24(int width, int height, int seed) {
  Dib24 d;
  d.info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  const int stride = (width * 3 + 3) / 4 * 4;
  d.bits.assign(static_cast<std::size_t>(stride) * height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = d.bits.data() + y * stride + x * 3;
      p[0] = static_cast<std::uint8_t>(x * 255 / width);
      p[1] = static_cast<std::uint8_t>(y * 255 / height);
      p[2] = static_cast<std::uint8_t>((x + y + seed) % 2 ? 230 : 40);
    }
  return d;
}

// A memory context holding a DIB section of the pattern.
class SourceDc {
 public:
  SourceDc(HDC like, int width, int height, int seed) : dc_(::CreateCompatibleDC(like)) {
    const Dib24 d = dib24(width, height, seed);
    void* bits = nullptr;
    bitmap_ = ::CreateDIBSection(dc_, &d.info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bits != nullptr) std::memcpy(bits, d.bits.data(), d.bits.size());
    previous_ = ::SelectObject(dc_, bitmap_);
  }
  ~SourceDc() {
    ::SelectObject(dc_, previous_);
    ::DeleteObject(bitmap_);
    ::DeleteDC(dc_);
  }
  SourceDc(const SourceDc&) = delete;
  SourceDc& operator=(const SourceDc&) = delete;
  HDC dc() const { return dc_; }

 private:
  HDC dc_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};

// A monochrome mask of `width` × `height`: a disc, set bits inside.
HBITMAP disc_mask(int width, int height) {
  const int stride = (width + 15) / 16 * 2;
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(stride) * height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const double dx = (x + 0.5) / width - 0.5, dy = (y + 0.5) / height - 0.5;
      if (dx * dx + dy * dy < 0.2) bits[y * stride + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
  return ::CreateBitmap(width, height, 1, 1, bits.data());
}

// SetDIBitsToDevice keeps the bitmap's own size under any mapping, and a
// band of scan lines draws only the lines it carries.
void dibits(void* handle) {
  const HDC dc = static_cast<HDC>(handle);
  fill(dc, {0, 0, 64, 48}, RGB(255, 255, 255));
  const Dib24 whole = dib24(16, 12, 0);
  const int saved = ::SaveDC(dc);
  ::SetMapMode(dc, MM_ANISOTROPIC);
  ::SetWindowExtEx(dc, 128, 96, nullptr);
  ::SetViewportExtEx(dc, 64, 48, nullptr);
  ::SetDIBitsToDevice(dc, 8, 8, 16, 12, 0, 0, 0, 12, whole.bits.data(), &whole.info, DIB_RGB_COLORS);
  ::RestoreDC(dc, saved);
  // Two bands of a 20 × 24 bitmap: lines 0 to 9, then 10 to 15; lines 16
  // to 23 are never sent.
  const Dib24 banded = dib24(20, 24, 1);
  const std::size_t stride = 60;
  ::SetDIBitsToDevice(dc, 30, 4, 20, 24, 0, 0, 0, 10, banded.bits.data(), &banded.info, DIB_RGB_COLORS);
  ::SetDIBitsToDevice(dc, 30, 4, 20, 24, 0, 0, 10, 6, banded.bits.data() + 10 * stride, &banded.info, DIB_RGB_COLORS);
  ::SetDIBitsToDevice(dc, 4, 30, 12, 10, 2, 3, 0, 24, banded.bits.data(), &banded.info, DIB_RGB_COLORS);
}

// MaskBlt copies where the mask is set, also from inside the source and
// the mask.
void masked(void* handle) {
  const HDC dc = static_cast<HDC>(handle);
  fill(dc, {0, 0, 64, 48}, RGB(40, 40, 200));
  const SourceDc source(dc, 28, 22, 0);
  const HBITMAP mask = disc_mask(28, 22);
  ::MaskBlt(dc, 2, 2, 28, 22, source.dc(), 0, 0, mask, 0, 0, MAKEROP4(SRCCOPY, 0x00AA0029));
  ::MaskBlt(dc, 34, 22, 24, 20, source.dc(), 2, 1, mask, 4, 2, MAKEROP4(SRCCOPY, 0x00AA0029));
  ::DeleteObject(mask);
}

// PlgBlt into upright parallelograms: enlarged, and mirrored both ways.
void parallelograms(void* handle) {
  const HDC dc = static_cast<HDC>(handle);
  fill(dc, {0, 0, 64, 48}, RGB(255, 255, 255));
  const SourceDc source(dc, 20, 16, 0);
  const POINT enlarged[] = {{2, 2}, {32, 2}, {2, 26}};
  ::PlgBlt(dc, enlarged, source.dc(), 0, 0, 20, 16, nullptr, 0, 0);
  const POINT mirrored[] = {{60, 46}, {40, 46}, {60, 30}};
  ::PlgBlt(dc, mirrored, source.dc(), 0, 0, 20, 16, nullptr, 0, 0);
  const POINT part[] = {{40, 4}, {52, 4}, {40, 14}};
  ::PlgBlt(dc, part, source.dc(), 4, 3, 12, 10, nullptr, 0, 0);
}

// Horizontal and vertical gradient rectangles and a shaded triangle.
void gradients(void* handle) {
  const HDC dc = static_cast<HDC>(handle);
  fill(dc, {0, 0, 64, 48}, RGB(255, 255, 255));
  TRIVERTEX across[] = {{2, 2, 0xFF00, 0x0000, 0x0000, 0}, {40, 14, 0x0000, 0x0000, 0xFF00, 0}};
  GRADIENT_RECT one = {0, 1};
  ::GradientFill(dc, across, 2, &one, 1, GRADIENT_FILL_RECT_H);
  TRIVERTEX down[] = {{44, 2, 0x0000, 0xFF00, 0x0000, 0}, {62, 46, 0xFF00, 0xFF00, 0xFF00, 0}};
  ::GradientFill(dc, down, 2, &one, 1, GRADIENT_FILL_RECT_V);
  TRIVERTEX corners[] = {{2, 46, 0xFF00, 0x0000, 0x0000, 0}, {20, 16, 0x0000, 0xFF00, 0x0000, 0},
                         {40, 44, 0x0000, 0x0000, 0xFF00, 0}};
  GRADIENT_TRIANGLE triangle = {0, 1, 2};
  ::GradientFill(dc, corners, 3, &triangle, 1, GRADIENT_FILL_TRIANGLE);
}

// StrokeAndFillPath closes the figures it strokes.
void closed_paths(void* handle) {
  const HDC dc = static_cast<HDC>(handle);
  fill(dc, {0, 0, 64, 48}, RGB(255, 255, 255));
  Selected pen(dc, ::CreatePen(PS_SOLID, 3, RGB(200, 0, 0)));
  Selected brush(dc, ::CreateSolidBrush(RGB(250, 220, 120)));
  ::BeginPath(dc);
  const POINT first[] = {{4, 4}, {28, 6}, {10, 22}};
  ::Polyline(dc, first, 3);
  const POINT second[] = {{36, 4}, {60, 4}, {60, 22}, {40, 20}};
  ::Polyline(dc, second, 4);
  ::MoveToEx(dc, 6, 44, nullptr);
  ::LineTo(dc, 30, 28);
  ::LineTo(dc, 58, 44);
  ::EndPath(dc);
  ::StrokeAndFillPath(dc);
}

// Geometric pens of odd and even widths, in colours that only the pen's
// record carries.
void wide_pens(void* handle) {
  const HDC dc = static_cast<HDC>(handle);
  fill(dc, {0, 0, 64, 48}, RGB(255, 255, 255));
  const struct {
    DWORD width;
    COLORREF colour;
    DWORD end;
    POINT from, to;
  } lines[] = {{3, RGB(220, 0, 0), PS_ENDCAP_FLAT, {4, 5}, {60, 5}},     {5, RGB(0, 150, 0), PS_ENDCAP_SQUARE, {6, 14}, {58, 14}},
               {4, RGB(0, 0, 220), PS_ENDCAP_FLAT, {4, 25}, {60, 25}},   {3, RGB(200, 0, 200), PS_ENDCAP_FLAT, {8, 32}, {8, 46}},
               {5, RGB(0, 160, 160), PS_ENDCAP_FLAT, {20, 32}, {20, 46}}, {4, RGB(160, 120, 0), PS_ENDCAP_ROUND, {32, 34}, {58, 44}}};
  for (const auto& line : lines) {
    LOGBRUSH brush = {BS_SOLID, line.colour, 0};
    Selected pen(dc, ::ExtCreatePen(PS_GEOMETRIC | PS_SOLID | line.end | PS_JOIN_MITER, line.width, &brush, 0, nullptr));
    ::MoveToEx(dc, line.from.x, line.from.y, nullptr);
    ::LineTo(dc, line.to.x, line.to.y);
  }
}

// A small bitmap enlarged with HALFTONE, and a striped one reduced in the
// default stretch mode (BLACKONWHITE keeps the dark lines).
void halftone(void* handle) {
  const HDC dc = static_cast<HDC>(handle);
  fill(dc, {0, 0, 64, 48}, RGB(255, 255, 255));
  const Dib24 small = dib24(6, 5, 0);
  ::SetStretchBltMode(dc, HALFTONE);
  ::SetBrushOrgEx(dc, 0, 0, nullptr);
  ::StretchDIBits(dc, 0, 0, 48, 40, 0, 0, 6, 5, small.bits.data(), &small.info, DIB_RGB_COLORS, SRCCOPY);
}

void reduced(void* handle) {
  const HDC dc = static_cast<HDC>(handle);
  fill(dc, {0, 0, 64, 48}, RGB(255, 255, 255));
  Dib24 stripes = dib24(90, 60, 0);
  const int stride = (90 * 3 + 3) / 4 * 4;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 90; ++x) {
      std::uint8_t* p = stripes.bits.data() + y * stride + x * 3;
      const bool dark = x % 4 == 0 || y % 5 == 0;
      p[0] = dark ? 0 : 120, p[1] = dark ? 0 : 200, p[2] = dark ? 0 : 240;
    }
  ::StretchDIBits(dc, 2, 2, 26, 17, 0, 0, 90, 60, stripes.bits.data(), &stripes.info, DIB_RGB_COLORS, SRCCOPY);
  ::StretchDIBits(dc, 2, 24, 60, 20, 0, 0, 90, 60, stripes.bits.data(), &stripes.info, DIB_RGB_COLORS, SRCCOPY);
  ::StretchDIBits(dc, 32, 2, 30, 20, 0, 0, 90, 60, stripes.bits.data(), &stripes.info, DIB_RGB_COLORS, SRCCOPY);
}

// A portable scene drawn by GDI, so that GDI's own records of bitmaps,
// blends and fills are what our player reads.
template <int kIndex>
void portable(void* handle) {
  platform::win32::GdiContext dc(static_cast<HDC>(handle), platform::win32::GdiContext::Ownership::Borrowed);
  portable_scenes()[kIndex].draw(dc);
}

}  // namespace

const std::vector<GdiScene>& gdi_scenes() {
  static const std::vector<GdiScene> scenes = {{kGdiSceneNames[0], lines},      {kGdiSceneNames[1], mapped},
                                               {kGdiSceneNames[2], arcs},       {kGdiSceneNames[3], portable<0>},
                                               {kGdiSceneNames[4], portable<1>}, {kGdiSceneNames[5], portable<3>},
                                               {kGdiSceneNames[6], dibits},     {kGdiSceneNames[7], masked, true},
                                               {kGdiSceneNames[8], parallelograms, true}, {kGdiSceneNames[9], gradients},
                                               {kGdiSceneNames[10], closed_paths}, {kGdiSceneNames[11], wide_pens},
                                               {kGdiSceneNames[12], halftone},  {kGdiSceneNames[13], reduced}};
  return scenes;
}

}  // namespace orvik::testing

namespace orvik::testing {
namespace {

// A metafile context keeps no objects of its own: each one selected is
// written into the file's object table, and deleting it frees its slot.
void wmf_shapes(void* handle) {
  const HDC dc = static_cast<HDC>(handle);
  {
    Selected pen(dc, ::CreatePen(PS_NULL, 0, 0));
    Selected brush(dc, ::CreateSolidBrush(RGB(255, 255, 255)));
    ::Rectangle(dc, 0, 0, 65, 49);
  }
  Selected pen(dc, ::CreatePen(PS_SOLID, 1, RGB(0, 0, 160)));
  {
    Selected brush(dc, ::CreateSolidBrush(RGB(250, 200, 0)));
    ::Rectangle(dc, 2, 2, 20, 14);
    ::RoundRect(dc, 24, 2, 44, 16, 8, 8);
    ::Ellipse(dc, 46, 2, 62, 18);
  }
  {
    Selected brush(dc, ::CreateSolidBrush(RGB(0, 170, 80)));
    const POINT star[] = {{4, 44}, {10, 22}, {16, 44}, {0, 30}, {20, 30}};
    ::SetPolyFillMode(dc, ALTERNATE);
    ::Polygon(dc, star, 5);
    const POINT shifted[] = {{26, 44}, {32, 22}, {38, 44}, {22, 30}, {42, 30}};
    ::SetPolyFillMode(dc, WINDING);
    ::Polygon(dc, shifted, 5);
    // Two squares, one inside the other: the inner one is a hole.
    const POINT squares[] = {{44, 22}, {62, 22}, {62, 40}, {44, 40}, {48, 26}, {58, 26}, {58, 36}, {48, 36}};
    const INT counts[] = {4, 4};
    ::SetPolyFillMode(dc, ALTERNATE);
    ::PolyPolygon(dc, squares, counts, 2);
  }
  const POINT zigzag[] = {{44, 46}, {48, 42}, {52, 46}, {56, 42}, {60, 46}};
  ::Polyline(dc, zigzag, 5);
  ::MoveToEx(dc, 22, 20, nullptr);
  ::LineTo(dc, 42, 20);
}

// Slots freed by DeleteObject are taken again, lowest first: the colours
// show which object each selection found.
void wmf_slots(void* handle) {
  const HDC dc = static_cast<HDC>(handle);
  ::SetWindowOrgEx(dc, 0, 0, nullptr);
  ::SetWindowExtEx(dc, 64, 48, nullptr);
  const HPEN none = ::CreatePen(PS_NULL, 0, 0);
  const HGDIOBJ old_pen = ::SelectObject(dc, none);
  const HBRUSH red = ::CreateSolidBrush(RGB(220, 0, 0));
  const HBRUSH green = ::CreateSolidBrush(RGB(0, 180, 0));
  const HGDIOBJ old_brush = ::SelectObject(dc, red);
  ::Rectangle(dc, 0, 0, 22, 24);
  ::SelectObject(dc, green);
  ::Rectangle(dc, 22, 0, 44, 24);
  ::DeleteObject(red);  // frees its slot
  LOGFONTA face{};
  face.lfHeight = 12;
  const HFONT font = ::CreateFontIndirectA(&face);
  const HGDIOBJ old_font = ::SelectObject(dc, font);  // a font takes the freed slot
  const HBRUSH blue = ::CreateSolidBrush(RGB(0, 0, 220));
  ::SelectObject(dc, blue);
  ::Rectangle(dc, 44, 0, 65, 24);
  ::DeleteObject(green);
  const HBRUSH yellow = ::CreateSolidBrush(RGB(240, 220, 0));
  ::SelectObject(dc, yellow);  // green's slot again
  ::Rectangle(dc, 0, 24, 32, 49);
  ::SelectObject(dc, blue);
  ::Rectangle(dc, 32, 24, 65, 49);
  ::SelectObject(dc, old_font);
  ::SelectObject(dc, old_brush);
  ::SelectObject(dc, old_pen);
  for (HGDIOBJ object : {static_cast<HGDIOBJ>(font), static_cast<HGDIOBJ>(blue), static_cast<HGDIOBJ>(yellow),
                         static_cast<HGDIOBJ>(none)})
    ::DeleteObject(object);
}

// A window twice the picture's size and off the origin; a saved state
// that moves the viewport; shapes after the restore are back in place.
void wmf_mapped(void* handle) {
  const HDC dc = static_cast<HDC>(handle);
  ::SetMapMode(dc, MM_ANISOTROPIC);
  ::SetWindowOrgEx(dc, -20, -10, nullptr);
  ::SetWindowExtEx(dc, 128, 96, nullptr);
  Selected pen(dc, ::CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
  {
    Selected brush(dc, ::CreateSolidBrush(RGB(230, 230, 230)));
    ::Rectangle(dc, -20, -10, 108, 86);
  }
  ::SetBkMode(dc, TRANSPARENT);
  ::SetBkColor(dc, RGB(255, 0, 255));
  ::SetTextColor(dc, RGB(0, 255, 0));
  ::SetROP2(dc, R2_COPYPEN);
  ::SaveDC(dc);
  ::SetViewportOrgEx(dc, 10, 6, nullptr);
  {
    Selected brush(dc, ::CreateSolidBrush(RGB(160, 0, 160)));
    ::Rectangle(dc, -16, -6, 30, 30);
  }
  ::SetWindowOrgEx(dc, -40, -10, nullptr);
  {
    Selected brush(dc, ::CreateSolidBrush(RGB(0, 120, 120)));
    ::Ellipse(dc, 20, 40, 60, 70);
  }
  ::RestoreDC(dc, -1);
  Selected brush(dc, ::CreateSolidBrush(RGB(240, 120, 0)));
  ::RoundRect(dc, 60, 40, 104, 82, 24, 24);
}

// StretchDIBits enlarged and reduced, and copies from a memory context,
// one to one and stretched.
void wmf_bitmaps(void* handle) {
  const HDC dc = static_cast<HDC>(handle);
  ::SetWindowOrgEx(dc, 0, 0, nullptr);
  ::SetWindowExtEx(dc, 64, 48, nullptr);
  {
    Selected pen(dc, ::CreatePen(PS_NULL, 0, 0));
    Selected brush(dc, ::CreateSolidBrush(RGB(255, 255, 255)));
    ::Rectangle(dc, 0, 0, 65, 49);
  }
  ::SetStretchBltMode(dc, COLORONCOLOR);
  // The metafile context takes the bits' size from the header.
  Dib24 small = dib24(8, 6, 0);
  small.info.bmiHeader.biSizeImage = static_cast<DWORD>(small.bits.size());
  ::StretchDIBits(dc, 2, 2, 24, 18, 0, 0, 8, 6, small.bits.data(), &small.info, DIB_RGB_COLORS, SRCCOPY);
  Dib24 part = dib24(16, 12, 1);
  part.info.bmiHeader.biSizeImage = static_cast<DWORD>(part.bits.size());
  ::StretchDIBits(dc, 30, 2, 10, 8, 4, 2, 10, 8, part.bits.data(), &part.info, DIB_RGB_COLORS, SRCCOPY);
  const SourceDc source(nullptr, 20, 16, 0);
  ::BitBlt(dc, 2, 26, 20, 16, source.dc(), 0, 0, SRCCOPY);
  ::StretchBlt(dc, 26, 24, 36, 22, source.dc(), 2, 2, 12, 10, SRCCOPY);
}

// Pattern blits: the brush copied, fixed black and white, and the brush
// or the inverse combined with what is under it, across an edge.
void wmf_patterns(void* handle) {
  const HDC dc = static_cast<HDC>(handle);
  ::SetWindowOrgEx(dc, 0, 0, nullptr);
  ::SetWindowExtEx(dc, 64, 48, nullptr);
  ::PatBlt(dc, 0, 0, 64, 48, WHITENESS);
  {
    Selected brush(dc, ::CreateSolidBrush(RGB(250, 140, 0)));
    ::PatBlt(dc, 2, 2, 20, 14, PATCOPY);
  }
  ::PatBlt(dc, 26, 2, 16, 14, BLACKNESS);
  {
    Selected brush(dc, ::CreateSolidBrush(RGB(0, 160, 60)));
    ::PatBlt(dc, 2, 20, 60, 16, PATCOPY);
  }
  Selected brush(dc, ::CreateSolidBrush(RGB(40, 60, 200)));
  ::PatBlt(dc, 46, 2, 14, 40, PATINVERT);
  ::PatBlt(dc, 8, 28, 30, 18, DSTINVERT);
}

// Text in a western and a Shift-JIS font, transparent and in an opaque
// box; the Japanese text's advances are given per byte.
void wmf_text(void* handle) {
  const HDC dc = static_cast<HDC>(handle);
  ::SetWindowOrgEx(dc, 0, 0, nullptr);
  ::SetWindowExtEx(dc, 64, 48, nullptr);
  ::PatBlt(dc, 0, 0, 64, 48, WHITENESS);
  LOGFONTA western{};
  western.lfHeight = -16;
  western.lfWeight = FW_BOLD;
  western.lfCharSet = ANSI_CHARSET;
  lstrcpyA(western.lfFaceName, "DejaVu Sans");
  {
    Selected font(dc, ::CreateFontIndirectA(&western));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(220, 0, 0));
    ::TextOutA(dc, 4, 2, "HIH", 3);
  }
  LOGFONTA japanese{};
  japanese.lfHeight = -18;
  japanese.lfCharSet = SHIFTJIS_CHARSET;
  lstrcpyA(japanese.lfFaceName, "IPAGothic");
  Selected font(dc, ::CreateFontIndirectA(&japanese));
  ::SetBkMode(dc, OPAQUE);
  ::SetBkColor(dc, RGB(0, 200, 0));
  ::SetTextColor(dc, RGB(0, 0, 220));
  const RECT box{2, 24, 60, 46};
  const char text[] = "\x82\xA0\x95\x5C";
  const INT advances[] = {14, 14, 14, 14};
  ::ExtTextOutA(dc, 6, 26, ETO_OPAQUE, &box, text, 4, advances);
}

}  // namespace

const std::vector<void (*)(void* hdc)>& gdi_wmf_drawings() {
  static const std::vector<void (*)(void* hdc)> drawings = {wmf_shapes, wmf_slots, wmf_mapped, wmf_bitmaps,
                                                            wmf_patterns, wmf_text};
  return drawings;
}

}  // namespace orvik::testing
