#include "platform/application.h"

#include <QApplication>

namespace orvik::platform {

Application::Application() = default;
Application::~Application() = default;

int Application::Run() {
  const ToolkitSession session;
  if (!InitInstance()) return 0;
  return QApplication::exec();
}

// Qt widgets need no container support of their own.
void Application::EnableControlContainer() {}

}  // namespace orvik::platform

namespace orvik::platform {

// Qt hands a window's new title to the window system when it is set, so
// there is nothing left to flush, and nothing may be dispatched here.
void peek_message_queue() {}

}  // namespace orvik::platform
