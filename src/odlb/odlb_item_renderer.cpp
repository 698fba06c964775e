#include "odlb/odlb_item_renderer.h"

#include "draw/memory_dc.h"
#include "files/path_primitives.h"
#include "platform/wait_cursor.h"

namespace orvik {
namespace {

bool set_entry(std::vector<std::string>& column, int index, const std::string& text) {
  if (index < 0) return true;
  const auto at = static_cast<std::size_t>(index);
  if (column.size() <= at) column.resize(at + 1);
  column[at] = text;
  return true;
}

std::string get_entry(const std::vector<std::string>& column, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= column.size()) return {};
  return column[static_cast<std::size_t>(index)];
}

}  // namespace

bool ODLB_ItemRenderer::AttachList(platform::ListBox* owner) { return ODLB_Renderer::AttachList(owner); }

bool ODLB_ItemRenderer::AddRow(const std::string& path, const std::string& label, const std::string& thumbPath) {
  pathColumn_.push_back(path);
  labelColumn_.push_back(label);
  thumbPathColumn_.push_back(thumbPath);
  return true;
}

bool ODLB_ItemRenderer::SetPath(int index, const std::string& text) { return set_entry(pathColumn_, index, text); }
bool ODLB_ItemRenderer::SetLabel(int index, const std::string& text) { return set_entry(labelColumn_, index, text); }
bool ODLB_ItemRenderer::SetThumbPath(int index, const std::string& text) {
  return set_entry(thumbPathColumn_, index, text);
}

bool ODLB_ItemRenderer::ClearRows() {
  pathColumn_.clear();
  labelColumn_.clear();
  thumbPathColumn_.clear();
  return true;
}

std::string ODLB_ItemRenderer::GetPath(int index) const { return get_entry(pathColumn_, index); }
std::string ODLB_ItemRenderer::GetLabel(int index) const { return get_entry(labelColumn_, index); }
std::string ODLB_ItemRenderer::GetThumbPath(int index) const { return get_entry(thumbPathColumn_, index); }
int ODLB_ItemRenderer::RowCount() const { return static_cast<int>(pathColumn_.size()); }

}  // namespace orvik

namespace orvik {
namespace {

// Small squares are played at four times their size, then scaled down with
// a halftoning stretch, which keeps small pictures smooth.
constexpr int kOversampleBelow = 128;
constexpr int kOversample = 4;
constexpr int kSurfaceBits = 24;
constexpr std::uint32_t kSurfaceGrey = 224;

// A selected row's label in the platform's highlighted-text colour with no
// box behind it: the context's own window-text colour, on an opaque box of
// the window colour as list contexts come, is unreadable on the highlight
// of many themes. Both are put back when the row is done.
class SelectedLabelLook {
 public:
  explicit SelectedLabelLook(platform::DrawingContext& dc)
      : dc_(dc),
        colour_(dc.set_text_colour(platform::system_colour(platform::SystemColour::HighlightText))),
        mode_(dc.set_background_mode(platform::BackgroundMode::Transparent)) {}
  ~SelectedLabelLook() {
    dc_.set_background_mode(mode_);
    dc_.set_text_colour(colour_);
  }
  SelectedLabelLook(const SelectedLabelLook&) = delete;
  SelectedLabelLook& operator=(const SelectedLabelLook&) = delete;

 private:
  platform::DrawingContext& dc_;
  const platform::Colour colour_;
  const platform::BackgroundMode mode_;
};

}  // namespace

int ODLB_ItemRenderer::DrawRows(platform::DrawingContext& dc, const platform::Rect& rect) {
  return PaintStackedRows(dc, rect, [](const ODLB_Renderer& r) {
    return static_cast<const ODLB_ItemRenderer&>(r).RowCount();
  });
}

int ODLB_ItemRenderer::DrawItem(platform::DrawItemRequest& request) {
  if (request.dc == nullptr) return 0;
  const platform::WaitCursor wait;
  platform::DrawingContext& dc = *request.dc;
  const bool selected = (request.state & platform::kStateSelected) != 0;
  dc.fill_rect(request.rect, platform::system_colour(selected ? platform::SystemColour::Highlight
                                                              : platform::SystemColour::Window));
  const platform::Rect content{request.rect.left + 2, request.rect.top + 1, request.rect.right - 2,
                               request.rect.bottom - 1};
  if (!selected) return DrawContent(dc, content, request.item_id);
  const SelectedLabelLook look(dc);
  return DrawContent(dc, content, request.item_id);
}

int ODLB_ItemRenderer::DrawContent(platform::DrawingContext& dc, const platform::Rect& rect, int index) {
  if (static_cast<unsigned>(index) >= static_cast<unsigned>(RowCount())) return 1;
  const std::string label = GetLabel(index);
  const std::string thumb = GetThumbPath(index);
  const platform::Rect square{rect.left, rect.top, rect.left + rowHeight_, rect.bottom};
  if (path_exists(thumb.c_str())) {
    platform::Size size{square.width(), square.height()};
    if (size.width < kOversampleBelow && size.height < kOversampleBelow) {
      size.width *= kOversample;
      size.height *= kOversample;
    }
    Memory_DC surface;
    if (surface.CreateSurface(size, kSurfaceBits)) {
      surface.FillBytes(kSurfaceGrey);
      if (platform::MemoryContext* surface_dc = surface.SurfaceDC()) {
        PlayMetafileFit(*surface_dc, thumb, {0, 0, size.width, size.height});
      }
      surface.Draw(dc, square, platform::kSrcCopy);
      surface.ReleaseSurface();
    }
  }
  const platform::Rect label_rect{square.right + 2, rect.top, rect.right, rect.bottom};
  dc.draw_text(label_rect, label, platform::kTextVCentre | platform::kTextSingleLine);
  return 1;
}

}  // namespace orvik
