// A program started by a test, for checks that need a real process of
// their own (what happens at its normal end, or when it is killed).
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace orvik::testing {

// The path of a program built beside the running test binary, with the
// platform's suffix for programs.
std::string sibling_program(const std::string& name);

class ChildProcess {
 public:
  // Starts `program` with `arguments`; started() tells whether it ran.
  ChildProcess(const std::string& program, const std::vector<std::string>& arguments);
  // Kills a child that is still running and waits for it.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const;
  // Waits for the end: the exit code, or -1 when it was killed by a signal
  // or the wait failed.
  int wait();
  // Ends it at once, as a kill from outside does: the child runs none of its
  // exit processing.
  bool kill();

 private:
  struct Process;  // the backend's process record
  std::unique_ptr<Process> process_;
};

}  // namespace orvik::testing
