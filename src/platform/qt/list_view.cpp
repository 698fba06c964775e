#include "platform/qt/list_view.h"

#include <QFontMetrics>
#include <QItemSelectionModel>

#include "platform/list_box.h"
#include "platform/qt/owner_draw_delegate.h"

namespace orvik::platform::qt {

// An owner-drawn list without strings sorts by the owner's comparison; the
// program's owners answer "equal" for every pair, so rows keep their order.
ListView::ListView(std::uint32_t style, std::uint32_t ex_style, QWidget* parent)
    : QListView(parent),
      style_(style),
      ex_style_(ex_style),
      model_((style & kListSort) != 0 && (style & (kListOwnerDrawFixed | kListOwnerDrawVariable)) == 0) {
  const bool notify = (style & kListNotify) != 0;
  setModel(&model_);
  // Rows start as high as the font, as a list box's do.
  model_.set_row_size(0, QFontMetrics(font()).height());
  if (owner_drawn()) {
    setItemDelegate(new OwnerDrawDelegate(*this));
    // The owner paints the rows and knows what they show.
    model_.set_accessible_names(
        [this](int row) { return owner_ != nullptr ? owner_->AccessibleText(row) : std::string(); });
  }
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Drags are the list object's to start, and drops its to take.
  setDragEnabled(false);
  setDragDropMode(QAbstractItemView::NoDragDrop);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  if (notify) {
    // After the selection itself has changed, so the handler reads the new row.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
      if (!programmatic_) emit selection_changed_by_user();
    });
  }
}

ListView::~ListView() {
  if (owner_ != nullptr && owner_->Handle() == this) owner_->Detach();
}

bool ListView::owner_drawn() const { return (style_ & (kListOwnerDrawFixed | kListOwnerDrawVariable)) != 0; }

int ListView::current_row() const {
  const QModelIndex current = selectionModel()->currentIndex();
  return current.isValid() && selectionModel()->isSelected(current) ? current.row() : -1;
}

void ListView::select_row(int row) {
  programmatic_ = true;
  if (row < 0 || row >= model_.count()) {
    selectionModel()->clearCurrentIndex();
    clearSelection();
  } else {
    selectionModel()->setCurrentIndex(model_.index(row), QItemSelectionModel::ClearAndSelect);
  }
  programmatic_ = false;
}

void ListView::set_row_height(int height) { model_.set_row_size(extent_, height); }

void ListView::set_horizontal_extent(int extent) {
  extent_ = extent;
  model_.set_row_size(extent_, model_.row_height());
}

}  // namespace orvik::platform::qt
