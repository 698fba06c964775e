#include "platform/application.h"

namespace orvik::platform {
namespace {

Window* the_main_window = nullptr;

}  // namespace

Window* main_window() { return the_main_window; }

void set_main_window(Window* window) { the_main_window = window; }

void Application::SetMainWindow(Window* window) { set_main_window(window); }

}  // namespace orvik::platform
