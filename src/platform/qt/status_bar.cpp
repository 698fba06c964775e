#include "platform/status_bar.h"

#include <QStatusBar>
#include <QWidget>

#include "platform/qt/toolkit.h"

namespace orvik::platform {

// Template controls carry their id as the "orvik_id" property.
NativeWindow find_descendant(const Window& window, int id) {
  if (!window.HasWindow()) return nullptr;
  for (QWidget* child : static_cast<QWidget*>(window.Handle())->findChildren<QWidget*>()) {
    if (child->property("orvik_id").toInt() == id) return child;
  }
  return nullptr;
}

StatusBar::~StatusBar() = default;

// A Qt status bar has no panes.
Rect StatusBar::PaneRect(int) const { return {}; }

bool StatusBar::SetText(const std::string& text) {
  auto* bar = qobject_cast<QStatusBar*>(static_cast<QWidget*>(Handle()));
  if (bar == nullptr) return SetWindowText(text);
  bar->showMessage(qt::to_qstring(text));
  return true;
}

void StatusBar::Invalidate() {
  if (HasWindow()) static_cast<QWidget*>(Handle())->update();
}

// Qt widgets are painted only from their own paint events, so a status bar
// shows the text alone.
std::unique_ptr<DrawingContext> StatusBar::ClientContext() { return nullptr; }

}  // namespace orvik::platform
