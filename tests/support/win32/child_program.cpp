/*
 * Starts a program with quoted arguments and holds its process handle until the owner waits for it
 * or is destroyed. A child that could not be started leaves the handle invalid and `running`
 * false, so wait() gives -1 and kill() false. Destroying the object while the child has not been
 * waited for kills it and waits for its end.
 */
#include "support/child_program.h"

#include <windows.h>

#include "platform/win32/owned_handle.h"

namespace orvik::testing {
namespace {

// One argument as the C run time's parser reads it back: in quotes, with
// the backslashes before a quote (and before the closing one) doubled.
std::string quoted(const std::string& argument) {
  std::string out = "\"";
  std::size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Before a quote, the extra backslash escapes the quote itself: one backslash and a quote
    // become three backslashes and a quote. Elsewhere backslashes stay as they are.
    out.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    out += c;
  }
  out.append(2 * backslashes, '\\');
  return out + "\"";
}

}  // namespace

struct ChildProcess::Process {
  orvik::platform::win32::KernelHandle handle;
  bool running = false;
};

std::string sibling_program(const std::string& name) {
  char self[MAX_PATH * 4];
  const DWORD length = ::GetModuleFileNameA(nullptr, self, sizeof self);
  // A length equal to the buffer's size means that the path was cut off.
  if (length == 0 || length >= sizeof self) return name + ".exe";
  const std::string path(self, length);
  return path.substr(0, path.find_last_of("\\/") + 1) + name + ".exe";
}

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments)
    : process_(std::make_unique<Process>()) {
  std::string command = quoted(program);
  for (const auto& argument : arguments) command += " " + quoted(argument);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!::CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &info)) {
    return;
  }
  ::CloseHandle(info.hThread);
  process_->handle = orvik::platform::win32::KernelHandle(info.hProcess);
  process_->running = true;
}

ChildProcess::~ChildProcess() {
  if (!process_->running) return;
  kill();
  wait();
}

bool ChildProcess::started() const { return process_->handle.valid(); }

int ChildProcess::wait() {
  if (!process_->running) return -1;
  // Cleared first, so a second wait() returns -1 and the destructor leaves the child alone.
  process_->running = false;
  DWORD code = 0;
  if (::WaitForSingleObject(process_->handle.get(), INFINITE) != WAIT_OBJECT_0 ||
      !::GetExitCodeProcess(process_->handle.get(), &code)) {
    return -1;
  }
  return static_cast<int>(code);
}

// The exit code of a killed child reads as -1, as on Linux.
bool ChildProcess::kill() {
  return process_->running && ::TerminateProcess(process_->handle.get(), static_cast<UINT>(-1)) != FALSE;
}

}  // namespace orvik::testing
