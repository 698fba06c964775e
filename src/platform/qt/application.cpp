#include "platform/application.h"

#include <QApplication>

#include "platform/qt/toolkit.h"

namespace orvik::platform {

Application::Application() = default;
Application::~Application() = default;

int Application::Run() {
  qt::ensure_application();
  if (!InitInstance()) return 0;
  return QApplication::exec();
}

// Qt widgets need no container support of their own.
void Application::EnableControlContainer() {}

}  // namespace orvik::platform
