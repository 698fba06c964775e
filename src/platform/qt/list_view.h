// The widget behind a list box control on Linux: a list view over a
// ListModel, with a fixed row height and a horizontal extent like the
// Windows control's.
#pragma once

#include <QListView>
#include <QPoint>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/list_model.h"

namespace orvik::platform {
class ListBox;
}

namespace orvik::platform::qt {

// Created with the list box styles of its template (or its Create call):
// sorting, notification and owner drawing follow them.
class ListView : public QListView {
  Q_OBJECT

 public:
  ListView(std::uint32_t style, std::uint32_t ex_style, QWidget* parent);
  // Lets the owner know its window is gone (with the dialog, say).
  ~ListView() override;

  std::uint32_t style() const { return style_; }
  std::uint32_t ex_style() const { return ex_style_; }
  bool owner_drawn() const;
  // The program's list object that owner-draw requests go to; none yet
  // while the dialog is being made.
  void set_owner(ListBox* owner) { owner_ = owner; }
  ListBox* owner() const { return owner_; }

  ListModel& rows() { return model_; }
  const ListModel& rows() const { return model_; }
  int current_row() const;
  // Changes the selection without notifying, as a program's request does.
  void select_row(int row);
  void set_row_height(int height);
  int horizontal_extent() const { return extent_; }
  void set_horizontal_extent(int extent);
  // From now on the view takes drags of local files (see list_view_drag.cpp).
  void accept_dropped_files();

 signals:
  // The user changed the selection (click or keyboard).
  void selection_changed_by_user();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Accepts the drag as a copy when it offers copying and names a local
  // file; refuses it otherwise.
  bool answer_drag(QDropEvent& event, bool acceptable);
  void deliver_drop(std::vector<std::string> files);

  const std::uint32_t style_;
  const std::uint32_t ex_style_;
  ListModel model_;
  ListBox* owner_ = nullptr;
  int extent_ = 0;
  bool programmatic_ = false;
  // Whether the drag over the view now names a local file; decided once
  // when it enters, so a long list is not read again on every move.
  bool drag_acceptable_ = false;
  // Where the primary button went down, while it is down.
  std::optional<QPoint> press_at_;
};

}  // namespace orvik::platform::qt
