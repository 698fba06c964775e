// The application object: the role of the old framework's application
// class. main() constructs one and calls Run().
#pragma once

namespace orvik::platform {

class Window;

class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Prepares the toolkit and calls InitInstance; the process's exit code.
  int Run();

 protected:
  // The program's start-up; answering false ends the application.
  virtual bool InitInstance() = 0;
  // Lets dialogs host the platform's embeddable controls.
  void EnableControlContainer();
  void SetMainWindow(Window* window) { main_window_ = window; }
  Window* MainWindow() const { return main_window_; }

 private:
  Window* main_window_ = nullptr;
};

}  // namespace orvik::platform
