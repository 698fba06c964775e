#include <windows.h>

#include <filesystem>
#include <system_error>

#include "support/child_process.h"

namespace orvik::testing {
namespace {

// Quotes one word of a command line the way the C run time parses it back.
std::string quoted(const std::string& word) {
  std::string out = "\"";
  std::size_t backslashes = 0;
  for (char c : word) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, '\\');
  return out + "\"";
}

}  // namespace

int run_child_copy(const std::string& folder, const std::string& file_name, const std::string& name,
                   const std::vector<std::string>& arguments) {
  char self[MAX_PATH] = {};
  if (::GetModuleFileNameA(nullptr, self, MAX_PATH) == 0) return -1;
  const std::string copy = folder + "\\" + file_name + ".exe";
  if (!::CopyFileA(self, copy.c_str(), FALSE)) return -1;

  std::string command = quoted(copy) + " --orvik-child " + quoted(name);
  for (const std::string& argument : arguments) command += " " + quoted(argument);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessA(copy.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &process)) {
    return -1;
  }
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  ::GetExitCodeProcess(process.hProcess, &code);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return static_cast<int>(code);
}

}  // namespace orvik::testing
