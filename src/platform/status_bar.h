// A status bar window of the platform (a framework main window's
// standard one), as a progress display paints into it.
#pragma once

#include <memory>
#include <string>

#include "platform/drawing.h"
#include "platform/window.h"

namespace orvik::platform {

// The first descendant of `window` with the control id `id`; null if none.
NativeWindow find_descendant(const Window& window, int id);

class StatusBar : public Window {
 public:
  explicit StatusBar(NativeWindow handle) { Attach(handle); }
  // Releases the client drawing context, if one was taken.
  ~StatusBar() override;
  StatusBar(const StatusBar&) = delete;
  StatusBar& operator=(const StatusBar&) = delete;

  // Pane `index`'s rectangle in the bar's client area; empty when the bar
  // has no panes.
  Rect PaneRect(int index) const;
  bool SetText(const std::string& text);
  void Invalidate();
  // A drawing context of the bar's client area; it must not outlive the
  // bar object, which releases the context's device. Null when there is
  // none.
  std::unique_ptr<DrawingContext> ClientContext();

 private:
  void* client_device_ = nullptr;
};

}  // namespace orvik::platform
