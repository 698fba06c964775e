// The owner-drawn list boxes: a list box base (the platform's plain one, or
// DropListBox) holding a renderer by value and forwarding the platform's
// draw, measure and compare requests to it. The two item classes add the
// renderer with the row store, which then receives every forwarded call;
// the base's renderer stays in the object unused.
#pragma once

#include <string>

#include "odlb/drop_list_box.h"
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
  void DrawItem(platform::DrawItemRequest& request) override { renderer.DrawItem(request); }
  void MeasureItem(platform::MeasureItemRequest& request) override { renderer.MeasureItem(request); }
  int CompareItem(const platform::CompareItemRequest& request) override { return renderer.CompareItem(request); }

  virtual bool AttachList() { return renderer.AttachList(this); }
  virtual int DrawRows(platform::DrawingContext& dc, const platform::Rect& rect) { return renderer.DrawRows(dc, rect); }
  virtual bool SetRowHeight(std::int32_t height) { return renderer.SetRowHeight(height); }
  virtual std::int32_t GetRowHeight() const { return renderer.GetRowHeight(); }

 private:
  ODLB_Renderer renderer;
};

template <typename ListBase>
class OwnerDrawnItemList : public ListBase {
 public:
  ~OwnerDrawnItemList() override = default;

  void DrawItem(platform::DrawItemRequest& request) override { itemRenderer.DrawItem(request); }
  void MeasureItem(platform::MeasureItemRequest& request) override { itemRenderer.MeasureItem(request); }
  int CompareItem(const platform::CompareItemRequest& request) override {
    return itemRenderer.CompareItem(request);
  }
  bool AttachList() override { return itemRenderer.AttachList(this); }
  int DrawRows(platform::DrawingContext& dc, const platform::Rect& rect) override {
    return itemRenderer.DrawRows(dc, rect);
  }
  bool SetRowHeight(std::int32_t height) override { return itemRenderer.SetRowHeight(height); }
  std::int32_t GetRowHeight() const override { return itemRenderer.GetRowHeight(); }

  // Asks the control for one row (its item value is never used) and stores
  // the row's texts.
  virtual bool AddRow(const std::string& path, const std::string& label, const std::string& thumbPath) {
    this->AddString(std::string());
    return itemRenderer.AddRow(path, label, thumbPath);
  }
  virtual bool SetPath(int index, const std::string& text) { return itemRenderer.SetPath(index, text); }
  virtual bool SetLabel(int index, const std::string& text) { return itemRenderer.SetLabel(index, text); }
  virtual bool SetThumbPath(int index, const std::string& text) { return itemRenderer.SetThumbPath(index, text); }
  virtual bool ResetRows() {
    this->ResetContent();
    return itemRenderer.ClearRows();
  }
  virtual std::string GetPath(int index) const { return itemRenderer.GetPath(index); }
  virtual std::string GetLabel(int index) const { return itemRenderer.GetLabel(index); }
  virtual std::string GetThumbPath(int index) const { return itemRenderer.GetThumbPath(index); }
  virtual bool DeleteAllRows() { return ResetRows(); }

  // The controls keep no row texts; their extent is fitted to the labels.
  std::string ExtentText(int index) const override { return itemRenderer.GetLabel(index); }
  int RowCount() const { return itemRenderer.RowCount(); }

 private:
  ODLB_ItemRenderer itemRenderer;
};

class ODLB_ListBox : public OwnerDrawnList<platform::ListBox> {};
class ODLB_DropListBox : public OwnerDrawnList<DropListBox> {};
class ODLB_ItemListBox : public OwnerDrawnItemList<ODLB_ListBox> {};

class ODLB_DropItemListBox : public OwnerDrawnItemList<ODLB_DropListBox> {
 public:
  // Forgets the dropped paths too.
  bool ResetRows() override {
    Paths.clear();
    return OwnerDrawnItemList::ResetRows();
  }
};

}  // namespace orvik
