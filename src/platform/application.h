// The application object: the role of the old framework's application
// class. main() constructs one and calls Run().
#pragma once

#include <memory>

namespace orvik::platform {

class Window;

// Keeps the platform's user-interface toolkit ready while it lives: windows
// and dialogs exist only inside a session. Application::Run holds one; a
// test program holds one around its tests.
class ToolkitSession {
 public:
  ToolkitSession();
  ~ToolkitSession();
  ToolkitSession(const ToolkitSession&) = delete;
  ToolkitSession& operator=(const ToolkitSession&) = delete;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The application's main window, or null: the window a long pass reports
// its progress in.
Window* main_window();
void set_main_window(Window* window);

// Lets the window system see what was just drawn, removing no message from
// the queue and dispatching nothing.
void peek_message_queue();

class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Opens a toolkit session and calls InitInstance; the process's exit code.
  int Run();

 protected:
  // The program's start-up; answering false ends the application.
  virtual bool InitInstance() = 0;
  // Lets dialogs host the platform's embeddable controls.
  void EnableControlContainer();
  void SetMainWindow(Window* window);
  Window* MainWindow() const { return main_window(); }
};

}  // namespace orvik::platform
