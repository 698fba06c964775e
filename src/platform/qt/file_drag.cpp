// Dragging files out on Linux: an XDND drag of a text/uri-list (the same
// list as text/plain for programs that take only text), copy only.
#include "platform/file_drag.h"

#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QWidget>

#include <memory>

#include "platform/posix/uri_list.h"

namespace orvik::platform {

// The X server applies a swap of the buttons before Qt sees them.
bool primary_button_down() { return (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0; }

bool drag_files_out(ListBox& source, const std::vector<std::string>& paths) {
  if (!source.HasWindow()) return false;
  const std::string list = posix::uri_list_of_files(paths);
  if (list.empty()) return false;
  const QByteArray bytes(list.data(), static_cast<qsizetype>(list.size()));
  auto mime = std::make_unique<QMimeData>();
  mime->setData(QStringLiteral("text/uri-list"), bytes);
  mime->setData(QStringLiteral("text/plain"), bytes);
  // Qt deletes the drag object itself once the drag has run (deleteLater),
  // so it cannot live on the stack; the mime data goes with it.
  auto* drag = new QDrag(static_cast<QWidget*>(source.Handle()));
  drag->setMimeData(mime.release());
  drag->exec(Qt::CopyAction, Qt::CopyAction);
  return true;
}

}  // namespace orvik::platform
