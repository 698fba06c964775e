// The renderer of an owner-drawn list without a row store: measures rows,
// compares none, and paints a framed cell with a placeholder text. The list
// box that owns it forwards the platform's owner-draw requests here.
#pragma once

#include <cstdint>
#include <string>

#include "platform/drawing.h"
#include "platform/list_box.h"

namespace orvik {

class ODLB_Renderer {
 public:
  ODLB_Renderer() = default;
  virtual ~ODLB_Renderer() = default;
  ODLB_Renderer(const ODLB_Renderer&) = default;
  ODLB_Renderer& operator=(const ODLB_Renderer&) = default;

  // Remembers the list and sizes rows at 1.5 times its font's text height,
  // at least 20 pixels.
  virtual bool AttachList(platform::ListBox* owner);
  virtual bool SetRowHeight(std::int32_t height);
  virtual std::int32_t GetRowHeight() const;
  virtual int DefaultRowCount() const;
  virtual platform::Colour UnselectedTextColor() const;
  virtual int DrawContent(platform::DrawingContext& dc, const platform::Rect& rect, int index);
  virtual bool MeasureItem(platform::MeasureItemRequest& request);
  virtual int CompareItem(const platform::CompareItemRequest& request);
  virtual int DrawRows(platform::DrawingContext& dc, const platform::Rect& rect);
  virtual int DrawItem(platform::DrawItemRequest& request);
  virtual double PixelsToMillimetres(double pixels) const;

 protected:
  // DrawRows for both renderers: a bump edge, then each row's content
  // stacked from the top; the count is asked again before each row.
  int PaintStackedRows(platform::DrawingContext& dc, const platform::Rect& rect, int (*row_count)(const ODLB_Renderer&));

  platform::ListBox* list_ = nullptr;  // not owned
  std::int32_t rowHeight_ = 20;
};

}  // namespace orvik
