// The list view's part in drag and drop: drops of local files reach the
// list object as paths, and a press that moves the platform's drag distance
// reaches it as the pointer moves that may start a drag out.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

#include "platform/list_box.h"
#include "platform/posix/uri_list.h"
#include "platform/qt/list_view.h"

namespace orvik::platform::qt {
namespace {

// The raw bytes: QMimeData::urls() would decode the escapes as UTF-8 and
// lose the bytes of names that are not.
std::vector<std::string> dropped_files(const QMimeData* mime) {
  if (mime == nullptr) return {};
  const QByteArray list = mime->data(QStringLiteral("text/uri-list"));
  return posix::local_files_in_uri_list(std::string(list.constData(), static_cast<std::size_t>(list.size())));
}

}  // namespace

void ListView::accept_dropped_files() {
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
}

// A source told that its files were moved deletes them, and the list takes
// only their paths: copy is the only answer.
bool ListView::answer_drag(QDropEvent& event, bool acceptable) {
  if (!acceptable || (event.possibleActions() & Qt::CopyAction) == 0) {
    event.ignore();
    return false;
  }
  event.setDropAction(Qt::CopyAction);
  event.accept();
  return true;
}

void ListView::dragEnterEvent(QDragEnterEvent* event) {
  drag_acceptable_ = !dropped_files(event->mimeData()).empty();
  answer_drag(*event, drag_acceptable_);
}

void ListView::dragMoveEvent(QDragMoveEvent* event) { answer_drag(*event, drag_acceptable_); }

void ListView::dragLeaveEvent(QDragLeaveEvent* event) {
  drag_acceptable_ = false;
  event->accept();
}

// The paths are copied out of the drop at once; the list handles them once
// the source has been told the drop is done, so a long filling pass does
// not keep the source waiting.
void ListView::dropEvent(QDropEvent* event) {
  drag_acceptable_ = false;
  std::vector<std::string> files = dropped_files(event->mimeData());
  if (!answer_drag(*event, !files.empty())) return;
  deliver_drop(std::move(files));
}

void ListView::deliver_drop(std::vector<std::string> files) {
  QMetaObject::invokeMethod(
      this, [this, files = std::move(files)] {
        if (owner_ != nullptr) owner_->OnDropFiles(files);
      },
      Qt::QueuedConnection);
}

void ListView::mousePressEvent(QMouseEvent* event) {
  QListView::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) press_at_ = event->position().toPoint();
}

// The second press of a double click can start a drag too.
void ListView::mouseDoubleClickEvent(QMouseEvent* event) {
  QListView::mouseDoubleClickEvent(event);
  if (event->button() == Qt::LeftButton) press_at_ = event->position().toPoint();
}

void ListView::mouseReleaseEvent(QMouseEvent* event) {
  QListView::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton) press_at_.reset();
}

// Below the drag distance a move is the view's own (selection tracking, as
// a list box does). The move that reaches it goes to the list object only:
// the view would first select the row under the pointer, and the drag is
// meant to carry the row that was pressed.
void ListView::mouseMoveEvent(QMouseEvent* event) {
  const bool held = press_at_.has_value() && (event->buttons() & Qt::LeftButton) != 0;
  if (!held || (event->position().toPoint() - *press_at_).manhattanLength() < QApplication::startDragDistance()) {
    QListView::mouseMoveEvent(event);
    return;
  }
  if (owner_ != nullptr) owner_->OnMouseMove();
  // The drag loop takes the button's release for itself.
  if ((QGuiApplication::mouseButtons() & Qt::LeftButton) == 0) press_at_.reset();
}

}  // namespace orvik::platform::qt
