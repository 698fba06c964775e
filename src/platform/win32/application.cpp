#include "platform/application.h"

#include <windows.h>

namespace orvik::platform {
// Win32 windows need no session state of their own.
struct ToolkitSession::State {};

ToolkitSession::ToolkitSession() = default;
ToolkitSession::~ToolkitSession() = default;

Application::Application() = default;

Application::~Application() = default;

int Application::Run() {
  const ToolkitSession session;
  if (!InitInstance()) return 0;
  MSG message{};
  while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
  }
  return static_cast<int>(message.wParam);
}

// What embedded controls would need, OLE on this thread, is started at its
// first use instead (the drop target registered once the dialog is up, a
// drag out, the shell's thumbnail extraction): loading and starting it took
// about 30 ms of every start under Wine, and most starts need none of it
// before the dialog is shown.
void Application::EnableControlContainer() {}

}  // namespace orvik::platform

namespace orvik::platform {

void peek_message_queue() {
  MSG message{};
  ::PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
}

}  // namespace orvik::platform
