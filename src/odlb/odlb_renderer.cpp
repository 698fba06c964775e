#include "odlb/odlb_renderer.h"

#include <algorithm>
#include <cstdio>

#include "platform/edge.h"
#include "platform/text_encoding.h"
#include "platform/window_dpi.h"

namespace orvik {
namespace {

constexpr const char* kHeightSample = "Test Apy_~|";
constexpr const char* kPlaceholder = "DrawItem で中身を描画します";
constexpr std::int32_t kMinimumRowHeight = 20;
constexpr double kInchesPerMetre = 39.370698751161434;

platform::Rect intersect(const platform::Rect& a, const platform::Rect& b) {
  platform::Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                   std::min(a.bottom, b.bottom)};
  if (r.left >= r.right || r.top >= r.bottom) return {};
  return r;
}

bool is_empty(const platform::Rect& r) { return r.left >= r.right || r.top >= r.bottom; }

}  // namespace

bool ODLB_Renderer::AttachList(platform::ListBox* owner) {
  list_ = owner;
  int text_height = 0;
  if (list_ != nullptr && list_->HasWindow()) text_height = platform::ListFontMeasure(*list_).TextHeight(kHeightSample);
  SetRowHeight(std::max(kMinimumRowHeight, static_cast<std::int32_t>(1.5 * text_height)));
  return true;
}

bool ODLB_Renderer::SetRowHeight(std::int32_t height) {
  rowHeight_ = height;
  return true;
}

std::int32_t ODLB_Renderer::GetRowHeight() const { return rowHeight_; }
int ODLB_Renderer::DefaultRowCount() const { return 1; }
platform::Colour ODLB_Renderer::UnselectedTextColor() const { return platform::rgb(0, 0, 0); }

int ODLB_Renderer::DrawContent(platform::DrawingContext& dc, const platform::Rect& rect, int index) {
  char text[128];
  std::snprintf(text, sizeof text, "%s %2d", kPlaceholder, index);
  dc.draw_text(rect, platform::program_text(text), platform::kTextVCentre | platform::kTextSingleLine);
  return 1;
}

bool ODLB_Renderer::MeasureItem(platform::MeasureItemRequest& request) {
  request.item_height = static_cast<std::uint32_t>(rowHeight_);
  return true;
}

int ODLB_Renderer::CompareItem(const platform::CompareItemRequest&) { return 0; }

int ODLB_Renderer::PaintStackedRows(platform::DrawingContext& dc, const platform::Rect& rect,
                                    int (*row_count)(const ODLB_Renderer&)) {
  platform::draw_edge(dc, rect, platform::kEdgeBump, platform::kBorderRect);
  platform::Rect row{rect.left, rect.top, rect.right, rect.top + rowHeight_};
  for (int i = 0; i < row_count(*this); ++i) {
    DrawContent(dc, row, i);
    row.top += rowHeight_;
    row.bottom += rowHeight_;
  }
  return 1;
}

int ODLB_Renderer::DrawRows(platform::DrawingContext& dc, const platform::Rect& rect) {
  return PaintStackedRows(dc, rect, [](const ODLB_Renderer& r) { return r.DefaultRowCount(); });
}

// A frame two pixels wide (three with focus) in the state's colour around a
// window-coloured cell; a side cut off by the list's client area has none.
int ODLB_Renderer::DrawItem(platform::DrawItemRequest& request) {
  if (request.dc == nullptr) return 0;
  platform::DrawingContext& dc = *request.dc;
  platform::Rect r = request.rect;
  bool right_shown = true;
  bool bottom_shown = true;
  platform::Rect client;
  if (request.control_type == platform::kOwnerDrawListBox && list_ != nullptr && list_->GetClientRect(client)) {
    const platform::Rect visible = intersect(r, client);
    if (is_empty(visible)) return 0;
    if (!(visible == r)) {
      right_shown = visible.right >= r.right;
      bottom_shown = visible.bottom >= r.bottom;
      r = visible;
    }
  }
  const bool selected = (request.state & platform::kStateSelected) != 0;
  const bool disabled = (request.state & platform::kStateDisabled) != 0;
  const platform::SystemColour frame = selected ? platform::SystemColour::Highlight
                                       : disabled ? platform::SystemColour::Light3D
                                                  : platform::SystemColour::Window;
  dc.fill_rect(r, platform::system_colour(frame));

  auto shrink = [&](platform::Rect& x, int left, int top, int right, int bottom) {
    x.left += left;
    x.top += top;
    if (right_shown) x.right -= right;
    if (bottom_shown) x.bottom -= bottom;
  };
  shrink(r, 2, 2, 2, 2);
  platform::Rect content = r;
  shrink(content, 3, 2, 3, 2);
  if ((request.state & platform::kStateFocus) != 0) shrink(r, 1, 1, 1, 1);
  dc.fill_rect(r, platform::system_colour(platform::SystemColour::Window));

  if (request.item_id < 0 || request.item_id >= DefaultRowCount()) return 0;
  if (selected) {
    DrawContent(dc, content, request.item_id);
  } else {
    const platform::Colour previous = dc.set_text_colour(UnselectedTextColor());
    DrawContent(dc, content, request.item_id);
    dc.set_text_colour(previous);
  }
  return 1;
}

double ODLB_Renderer::PixelsToMillimetres(double pixels) const {
  if (list_ == nullptr) return pixels;
  const platform::Dpi dpi = platform::list_client_dpi(*list_);
  const int dots_per_metre = static_cast<int>((dpi.x * kInchesPerMetre + dpi.y * kInchesPerMetre) * 0.5);
  return pixels / (dots_per_metre * 0.001);
}

}  // namespace orvik
