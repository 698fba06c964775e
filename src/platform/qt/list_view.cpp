#include "platform/qt/list_view.h"

#include <QItemSelectionModel>

namespace orvik::platform::qt {

ListView::ListView(bool sorting, bool notify, QWidget* parent) : QListView(parent), model_(sorting) {
  setModel(&model_);
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  if (notify) {
    // After the selection itself has changed, so the handler reads the new row.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
      if (!programmatic_) emit selection_changed_by_user();
    });
  }
}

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
