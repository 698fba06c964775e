// The widget behind a list box control on Linux: a list view over a
// ListModel, with a fixed row height and a horizontal extent like the
// Windows control's.
#pragma once

#include <QListView>

#include "platform/qt/list_model.h"

namespace orvik::platform::qt {

class ListView : public QListView {
  Q_OBJECT

 public:
  ListView(bool sorting, bool notify, QWidget* parent);

  ListModel& rows() { return model_; }
  const ListModel& rows() const { return model_; }
  int current_row() const;
  // Changes the selection without notifying, as a program's request does.
  void select_row(int row);
  void set_row_height(int height);
  int horizontal_extent() const { return extent_; }
  void set_horizontal_extent(int extent);

 signals:
  // The user changed the selection (click or keyboard).
  void selection_changed_by_user();

 private:
  ListModel model_;
  int extent_ = 0;
  bool programmatic_ = false;
};

}  // namespace orvik::platform::qt
