/*
 * Runs a program as a child process and returns its exit code and what it wrote to standard output
 * and standard error. run_child points both streams at files in a temporary folder, waits for the
 * child without a time limit, and reads the files once its own handles are closed. Narrow strings
 * are taken as ANSI and widened before they go into the command line, the environment or a path.
 */
#include "support/program_run.h"

#include <windows.h>

#include <fstream>
#include <iterator>
#include <map>

#include "support/temp_folder.h"

namespace orvik::testing {
namespace {

std::wstring wide(const std::string& text) {
  if (text.empty()) return {};
  const int length = ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), length);
  return out;
}

// The child's text, with its line ends as "\n" as on Linux.
std::string read_all(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(in), {});
  std::string lines;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a "\r" directly before "\n" is dropped, so "a\r\nb\r" becomes "a\nb\r".
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) lines += text[i];
  }
  return lines;
}

// Owns a kernel handle.
class Handle {
 public:
  explicit Handle(HANDLE h = nullptr) : handle_(h) {}
  ~Handle() {
    // CreateFileW reports failure as INVALID_HANDLE_VALUE, while a default Handle holds null;
    // neither may be closed.
    if (handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  }
  // A copy would close the same handle twice.
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

HANDLE inheritable_output(const std::filesystem::path& path) {
  // The TRUE makes the handle inheritable; without it the child would not receive it, even though
  // CreateProcessW is told to pass handles on.
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Names compare without regard to case, as Windows compares them.
struct NoCase {
  bool operator()(const std::wstring& a, const std::wstring& b) const { return ::_wcsicmp(a.c_str(), b.c_str()) < 0; }
};

// Starts from this process's own environment and applies the changes in order, so the last change
// to a name wins. Because the map ignores case, a change to "path" replaces the value of "PATH"
// instead of adding a second variable.
std::wstring environment_block(const std::vector<EnvChange>& changes) {
  std::map<std::wstring, std::wstring, NoCase> variables;
  const wchar_t* strings = ::GetEnvironmentStringsW();
  for (const wchar_t* entry = strings; entry != nullptr && *entry != L'\0'; entry += wcslen(entry) + 1) {
    const std::wstring text = entry;
    // With the search starting at 1, "=C:=C:\dir" splits into the name "=C:" and the value
    // "C:\dir".
    const std::size_t equals = text.find(L'=', 1);  // "=C:=C:\\..." entries start with '='
    if (equals != std::wstring::npos) variables[text.substr(0, equals)] = text.substr(equals + 1);
  }
  if (strings != nullptr) ::FreeEnvironmentStringsW(const_cast<wchar_t*>(strings));
  for (const auto& [name, value] : changes) {
    // A change without a value removes the variable; an empty value keeps it, set to nothing.
    if (value) {
      variables[wide(name)] = wide(*value);
    } else {
      variables.erase(wide(name));
    }
  }
  std::wstring block;
  for (const auto& [name, value] : variables) block += name + L"=" + value + L'\0';
  // Each entry ends in a null and one more ends the block, as in A=1, null, B=2, null, null.
  block += L'\0';
  return block;
}

std::wstring quoted(const std::wstring& argument) { return L"\"" + argument + L"\""; }

}  // namespace

Finished run_child(const Launch& launch) {
  TempFolder outputs;
  const std::filesystem::path out_path = native_path(outputs.at("out.txt"));
  const std::filesystem::path err_path = native_path(outputs.at("err.txt"));
  Finished finished;
  {
    // Both handles live only in this inner block, so they are closed before the files are read
    // back.
    Handle out(inheritable_output(out_path));
    Handle err(inheritable_output(err_path));
    if (out.get() == INVALID_HANDLE_VALUE || err.get() == INVALID_HANDLE_VALUE) return finished;

    // started_as changes only the first word the child sees on its command line; the file that
    // runs is still launch.program. CreateProcessW may write into this string, so it is a local,
    // modifiable one.
    std::wstring command = quoted(launch.started_as.empty() ? launch.program.wstring() : wide(launch.started_as));
    for (const std::string& argument : launch.arguments) command += L" " + quoted(wide(argument));
    std::wstring environment = environment_block(launch.environment);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = out.get();
    startup.hStdError = err.get();
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(launch.program.c_str(), command.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
                          environment.data(), launch.directory.empty() ? nullptr : launch.directory.c_str(), &startup,
                          &process)) {
      return finished;
    }
    // CreateProcessW leaves both handles for the caller to close.
    Handle process_handle(process.hProcess);
    Handle thread_handle(process.hThread);
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    if (::GetExitCodeProcess(process.hProcess, &code)) finished.exit_code = static_cast<int>(code);
  }
  finished.out = read_all(out_path);
  finished.err = read_all(err_path);
  return finished;
}

// GetTempPathA asks TMP first, then TEMP.
std::vector<EnvChange> temp_folder_pointing_at(const std::string& folder) {
  return {{"TMP", folder}, {"TEMP", folder}};
}

std::filesystem::path native_path(const std::string& path) { return std::filesystem::path(wide(path)); }

std::string program_name(const std::string& title) { return title + ".exe"; }

}  // namespace orvik::testing
