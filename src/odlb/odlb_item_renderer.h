// The renderer with the row store: three parallel columns (full path, label,
// thumbnail path), row i being entry i of each.
#pragma once

#include <string>
#include <vector>

#include "odlb/odlb_renderer.h"

namespace orvik {

class ODLB_ItemRenderer : public ODLB_Renderer {
 public:
  ~ODLB_ItemRenderer() override = default;

  bool AttachList(platform::ListBox* owner) override;
  int DrawContent(platform::DrawingContext& dc, const platform::Rect& rect, int index) override;
  int DrawRows(platform::DrawingContext& dc, const platform::Rect& rect) override;
  int DrawItem(platform::DrawItemRequest& request) override;

  virtual bool AddRow(const std::string& path, const std::string& label, const std::string& thumbPath);
  // Writing past a column's end first grows it with empty entries.
  virtual bool SetPath(int index, const std::string& text);
  virtual bool SetLabel(int index, const std::string& text);
  virtual bool SetThumbPath(int index, const std::string& text);
  virtual bool ClearRows();
  // Reading outside a column gives the empty text.
  virtual std::string GetPath(int index) const;
  virtual std::string GetLabel(int index) const;
  virtual std::string GetThumbPath(int index) const;
  virtual int RowCount() const;

 private:
  std::vector<std::string> pathColumn_;
  std::vector<std::string> labelColumn_;
  std::vector<std::string> thumbPathColumn_;
};

}  // namespace orvik
