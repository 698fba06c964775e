// The owner-drawn list boxes: a list box base (the platform's plain one, or
// DropListBox) holding a renderer by value and forwarding the platform's
// draw, measure and compare requests to it. The two item classes add the
// renderer with the row store, which then receives every forwarded call;
// the base's renderer stays in the object unused.
#pragma once

#include <string>
#include <vector>

#include "odlb/drop_list_box.h"
#include "odlb/label_widths.h"
#include "odlb/odlb_item_renderer.h"
#include "odlb/odlb_renderer.h"

namespace orvik {

// The style rules for a list that creates its own window.
bool ApplyOwnerDrawStyle(platform::CreateParams& params);

template <typename ListBase>
class OwnerDrawnList : public ListBase {
 public:
  ~OwnerDrawnList() override = default;

  bool PreCreateWindow(platform::CreateParams& params) override {
    return ListBase::PreCreateWindow(params) && ApplyOwnerDrawStyle(params);
  }
  void DrawItem(platform::DrawItemRequest& request) override { renderer_.DrawItem(request); }
  void MeasureItem(platform::MeasureItemRequest& request) override { renderer_.MeasureItem(request); }
  int CompareItem(const platform::CompareItemRequest& request) override { return renderer_.CompareItem(request); }

  virtual bool AttachList() { return renderer_.AttachList(this); }
  virtual int DrawRows(platform::DrawingContext& dc, const platform::Rect& rect) {
    return renderer_.DrawRows(dc, rect);
  }
  virtual bool SetRowHeight(std::int32_t height) { return renderer_.SetRowHeight(height); }
  virtual std::int32_t GetRowHeight() const { return renderer_.GetRowHeight(); }

 private:
  ODLB_Renderer renderer_;
};

template <typename ListBase>
class OwnerDrawnItemList : public ListBase {
 public:
  ~OwnerDrawnItemList() override = default;

  void DrawItem(platform::DrawItemRequest& request) override { item_renderer_.DrawItem(request); }
  void MeasureItem(platform::MeasureItemRequest& request) override { item_renderer_.MeasureItem(request); }
  int CompareItem(const platform::CompareItemRequest& request) override {
    return item_renderer_.CompareItem(request);
  }
  bool AttachList() override { return item_renderer_.AttachList(this); }
  int DrawRows(platform::DrawingContext& dc, const platform::Rect& rect) override {
    return item_renderer_.DrawRows(dc, rect);
  }
  bool SetRowHeight(std::int32_t height) override { return item_renderer_.SetRowHeight(height); }
  std::int32_t GetRowHeight() const override { return item_renderer_.GetRowHeight(); }

  // Appends one row to the control (its item value is never used) and stores
  // the row's texts. Row i always shows store entry i, so a sorting control
  // is not asked to find a place for the row.
  virtual bool AddRow(const std::string& path, const std::string& label, const std::string& thumbPath) {
    this->AppendBlankRow();
    return item_renderer_.AddRow(path, label, thumbPath);
  }
  virtual bool SetPath(int index, const std::string& text) { return item_renderer_.SetPath(index, text); }
  virtual bool SetLabel(int index, const std::string& text) {
    label_widths_.Forget(index);
    return item_renderer_.SetLabel(index, text);
  }
  virtual bool SetThumbPath(int index, const std::string& text) { return item_renderer_.SetThumbPath(index, text); }
  virtual bool ResetRows() {
    this->ResetContent();
    label_widths_.Clear();
    return item_renderer_.ClearRows();
  }
  virtual std::string GetPath(int index) const { return item_renderer_.GetPath(index); }
  virtual std::string GetLabel(int index) const { return item_renderer_.GetLabel(index); }
  virtual std::string GetThumbPath(int index) const { return item_renderer_.GetThumbPath(index); }
  virtual bool DeleteAllRows() { return ResetRows(); }

  // The controls keep no row texts; their extent is fitted to the labels,
  // which are also the rows' accessible names. Only labels set since the
  // last fit are measured.
  int WidestRowText(const platform::ListFontMeasure& measure) override {
    return label_widths_.Widest(measure.FontKey(), RowCount(),
                                [&](int row) { return measure.RowTextWidth(item_renderer_.GetLabel(row)); });
  }
  std::string AccessibleText(int index) const override { return item_renderer_.GetLabel(index); }
  int RowCount() const { return item_renderer_.RowCount(); }

 private:
  ODLB_ItemRenderer item_renderer_;
  LabelWidths label_widths_;
};

class ODLB_ListBox : public OwnerDrawnList<platform::ListBox> {};
class ODLB_DropListBox : public OwnerDrawnList<DropListBox> {};
class ODLB_ItemListBox : public OwnerDrawnItemList<ODLB_ListBox> {};

class ODLB_DropItemListBox : public OwnerDrawnItemList<ODLB_DropListBox> {
 public:
  // Takes the dropped paths as the plain drop list does, then rebuilds the
  // rows with labels and thumbnails and completes them.
  void OnDropFiles(const std::vector<std::string>& files) override;
  // Forgets the dropped paths too.
  bool ResetRows() override {
    Paths.clear();
    return OwnerDrawnItemList::ResetRows();
  }
};

}  // namespace orvik
