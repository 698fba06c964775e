#include "support/gdi_scenes.h"

#include <windows.h>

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
                                               {kGdiSceneNames[4], portable<1>}, {kGdiSceneNames[5], portable<3>}};
  return scenes;
}

}  // namespace orvik::testing
