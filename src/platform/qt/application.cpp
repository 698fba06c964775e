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
