// Linux: start-up of a program as its user sees it, timed from outside on
// the X display: from just before the program starts until its window with
// the given title is viewable (the real dialog is shown only after its
// initialisation, so with both owner-drawn lists filled). Then the window
// is asked to close as a window manager would, and the program's end is
// awaited. A window that is gone again before it is seen (a program that
// quits right after showing) counts at the program's end.
//   startup_window_watch TITLE PROGRAM [ARGUMENTS...]
// prints "shown MS" or "ended MS", or "not shown" on failure (exit 1).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "e2e/startup_x11.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s TITLE PROGRAM [ARGUMENTS...]\n", argv[0]);
    return 2;
  }
  const char* display = std::getenv("DISPLAY");
  orvik::testing::DisplayClient client(display == nullptr ? "" : display);
  if (!client.connected()) {
    std::fprintf(stderr, "no display\n");
    return 2;
  }
  if (client.wait_for_window(argv[1], std::chrono::steady_clock::now()) != 0) {
    std::fprintf(stderr, "a window titled \"%s\" is shown already\n", argv[1]);
    return 2;
  }
  std::vector<std::string> arguments(argv + 3, argv + argc);
  const auto start = std::chrono::steady_clock::now();
  orvik::testing::RunningProgram program(argv[2], argv[2], {}, "/dev/null", {}, arguments);
  const auto ms_since_start = [&] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  const unsigned long window =
      client.wait_for_window(argv[1], orvik::testing::after_ms(120000), [&] { return program.ended(); });
  if (window == 0) {
    if (program.ended()) {
      std::printf("ended %.1f\n", ms_since_start());
      return 0;
    }
    std::printf("not shown\n");
    return 1;
  }
  std::printf("shown %.1f\n", ms_since_start());
  client.request_close(window);
  program.wait_until(orvik::testing::after_ms(20000));
  return 0;
}
