#include "platform/application.h"

#include <ole2.h>
#include <windows.h>

namespace orvik::platform {
namespace {

bool ole_started = false;

}  // namespace

// Win32 windows need no session state of their own.
struct ToolkitSession::State {};

ToolkitSession::ToolkitSession() = default;
ToolkitSession::~ToolkitSession() = default;

Application::Application() = default;

Application::~Application() {
  if (ole_started) ::OleUninitialize();
  ole_started = false;
}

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

// Hosting embeddable controls, and dragging out later, need OLE on this
// thread.
void Application::EnableControlContainer() {
  if (!ole_started) ole_started = SUCCEEDED(::OleInitialize(nullptr));
}

}  // namespace orvik::platform

namespace orvik::platform {

void peek_message_queue() {
  MSG message{};
  ::PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
}

}  // namespace orvik::platform
