#include "platform/list_box.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QItemSelectionModel>

#include <algorithm>
#include <array>
#include <cmath>

#include <memory>
#include <unordered_map>

#include "platform/qt/list_view.h"
#include "platform/qt/toolkit.h"

namespace orvik::platform {
namespace {

qt::ListView* view(const Window& list) {
  return list.HasWindow() ? qobject_cast<qt::ListView*>(static_cast<QWidget*>(list.Handle())) : nullptr;
}

}  // namespace

// Destroys the view it made; a template's view goes with its dialog.
ListBox::~ListBox() {
  if (!owns_window_) return;
  const std::unique_ptr<QWidget> created(static_cast<QWidget*>(Detach()));
}

bool ListBox::Create(std::uint32_t style, const Rect& rect, Window& parent, int id) {
  if (HasWindow() || !parent.HasWindow()) return false;
  CreateParams params{style, 0, rect, id};
  if (!PreCreateWindow(params)) return false;
  auto* created = new qt::ListView(params.style, params.ex_style, static_cast<QWidget*>(parent.Handle()));
  created->setGeometry(params.rect.left, params.rect.top, params.rect.width(), params.rect.height());
  created->setProperty("orvik_id", params.id);
  created->setVisible((params.style & 0x10000000) != 0);  // WS_VISIBLE
  created->set_owner(this);
  Attach(created);
  owns_window_ = true;
  return true;
}

std::uint32_t ListBox::GetStyle() const {
  const qt::ListView* v = view(*this);
  return v == nullptr ? 0 : v->style();
}

std::uint32_t ListBox::GetExStyle() const {
  const qt::ListView* v = view(*this);
  return v == nullptr ? 0 : v->ex_style();
}

void ListBox::Invalidate() {
  if (qt::ListView* v = view(*this)) v->viewport()->update();
}


bool ListBox::AddString(const std::string& text) {
  qt::ListView* v = view(*this);
  if (v == nullptr) return false;
  v->rows().add(text);
  return true;
}

// While redrawing is off the rows sort once, when it is switched on again.
bool ListBox::AddStrings(const std::vector<std::string>& texts) {
  qt::ListView* v = view(*this);
  if (v == nullptr) return false;
  v->rows().add_all(texts);
  return true;
}

// Owner-drawn views never sort, so the row lands at the end.
bool ListBox::AppendBlankRow() { return AddString(std::string()); }

bool ListBox::ResetContent() {
  qt::ListView* v = view(*this);
  if (v == nullptr) return false;
  v->rows().clear();
  return true;
}

void ListBox::ReserveRows(int rows, std::size_t) {
  if (qt::ListView* v = view(*this)) v->rows().reserve(rows);
}

int ListBox::GetCount() const {
  const qt::ListView* v = view(*this);
  return v == nullptr ? 0 : v->rows().count();
}

std::string ListBox::GetText(int index) const {
  const qt::ListView* v = view(*this);
  return v == nullptr ? std::string() : v->rows().text(index);
}

int ListBox::GetCurSel() const {
  const qt::ListView* v = view(*this);
  return v == nullptr ? kNoSelection : v->current_row();
}

bool ListBox::GetSel(int index) const {
  const qt::ListView* v = view(*this);
  if (v == nullptr || index < 0 || index >= v->rows().count()) return false;
  return v->selectionModel()->isSelected(v->rows().index(index));
}

bool ListBox::AcceptDroppedFiles() {
  qt::ListView* v = view(*this);
  if (v == nullptr) return false;
  v->accept_dropped_files();
  return true;
}

bool ListBox::SetCurSel(int index) {
  qt::ListView* v = view(*this);
  if (v == nullptr) return false;
  v->select_row(index);
  return index == kNoSelection || (index >= 0 && index < v->rows().count());
}

// The rows of a list box are all as high as its first (fixed row height).
bool ListBox::SetItemHeight(int, int height) {
  qt::ListView* v = view(*this);
  if (v == nullptr || height <= 0 || height > 255) return false;
  v->set_row_height(height);
  return true;
}

int ListBox::GetItemHeight(int) const {
  const qt::ListView* v = view(*this);
  return v == nullptr ? 0 : v->rows().row_height();
}

int ListBox::GetHorizontalExtent() const {
  const qt::ListView* v = view(*this);
  return v == nullptr ? 0 : v->horizontal_extent();
}

void ListBox::SetHorizontalExtent(int extent) {
  if (qt::ListView* v = view(*this)) v->set_horizontal_extent(extent);
}

void ListBox::SetRedraw(bool redraw) {
  qt::ListView* v = view(*this);
  if (v == nullptr) return;
  v->rows().set_deferred(!redraw);
  v->setUpdatesEnabled(redraw);
}

// A text's width is the sum of its characters' advances, as the Windows
// text extent is (no kerning), which also spares shaping every row: the
// advance of each character is asked of the font once. The advances are
// fractional and summed unrounded, so a long row is not measured short of
// the width it is drawn at.
// Most rows are plain ASCII: those characters' advances sit in a table and
// such a text is summed from its bytes, with no conversion.
struct ListFontMeasure::Context {
  explicit Context(const QFont& font) : metrics(font), fractional(font) { ascii.fill(-1.0); }
  qreal advance(char32_t c) {
    if (c < ascii.size() && ascii[c] >= 0) return ascii[c];
    auto [at, added] = advances.try_emplace(c, 0.0);
    if (added) at->second = fractional.horizontalAdvance(QString::fromUcs4(&c, 1));
    if (c < ascii.size()) ascii[c] = at->second;
    return at->second;
  }
  QFontMetrics metrics;
  QFontMetricsF fractional;
  std::array<qreal, 128> ascii;
  std::unordered_map<char32_t, qreal> advances;
};

ListFontMeasure::ListFontMeasure(const ListBox& list) {
  if (const qt::ListView* v = view(list)) {
    context_ = std::make_unique<Context>(v->font());
    font_key_ = v->font().key().toStdString();
  }
}

ListFontMeasure::~ListFontMeasure() = default;

int ListFontMeasure::TextHeight(const std::string&) const {
  return context_ ? context_->metrics.height() : 0;
}

int ListFontMeasure::TextWidth(const std::string& text) const {
  if (!context_) return 0;
  qreal width = 0;
  const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) {
    for (char c : text) width += context_->advance(static_cast<unsigned char>(c));
  } else {
    for (char32_t c : qt::to_qstring(text).toUcs4()) width += context_->advance(c);
  }
  return static_cast<int>(std::ceil(width));
}

}  // namespace orvik::platform
