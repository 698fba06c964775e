#include "e2e/wine_dnd_orvik.h"

#include "res/resource_ids.h"

namespace orvik::testing {
namespace {

constexpr DWORD kStartMs = 30000;
constexpr DWORD kCloseMs = 10000;

struct Search {
  DWORD process;
  HWND found;
};

BOOL CALLBACK find_dialog_of(HWND window, LPARAM search_address) {
  auto& search = *reinterpret_cast<Search*>(search_address);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  if (owner != search.process || !::IsWindowVisible(window) || ::GetDlgItem(window, IDC_DROP_LIST) == nullptr) {
    return TRUE;
  }
  search.found = window;
  return FALSE;
}

std::string window_text(HWND window) {
  char text[4096] = {};
  const LRESULT length = ::SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  return std::string(text, static_cast<std::size_t>(length > 0 ? length : 0));
}

POINT on_screen(HWND window, int x, int y) {
  POINT point{x, y};
  ::ClientToScreen(window, &point);
  return point;
}

void press(DWORD flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  ::SendInput(1, &input, sizeof input);
}

}  // namespace

RunningOrvik::RunningOrvik(const std::string& program, const std::string& folder) {
  const std::string copy = folder + "\\orvik.exe";
  if (!::CopyFileA(program.c_str(), copy.c_str(), FALSE)) return;
  std::string command = "\"" + copy + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  if (!::CreateProcessA(copy.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &process_)) {
    process_ = {};
    return;
  }
  ::WaitForInputIdle(process_.hProcess, kStartMs);
  Search search{process_.dwProcessId, nullptr};
  for (DWORD waited = 0; search.found == nullptr && waited < kStartMs; waited += 100) {
    ::EnumWindows(find_dialog_of, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) ::Sleep(100);
  }
  dialog_ = search.found;
}

RunningOrvik::~RunningOrvik() {
  if (process_.hProcess == nullptr) return;
  if (dialog_ != nullptr) ::PostMessageA(dialog_, WM_CLOSE, 0, 0);
  if (::WaitForSingleObject(process_.hProcess, kCloseMs) != WAIT_OBJECT_0) ::TerminateProcess(process_.hProcess, 1);
  ::CloseHandle(process_.hThread);
  ::CloseHandle(process_.hProcess);
}

std::vector<std::string> RunningOrvik::drop_rows() const {
  std::vector<std::string> rows;
  HWND list = control(IDC_DROP_LIST);
  const LRESULT count = ::SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (LRESULT row = 0; row < count; ++row) {
    ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    // A click's notification, as the list sends it to the dialog.
    ::SendMessageA(dialog_, WM_COMMAND, MAKEWPARAM(IDC_DROP_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    rows.push_back(window_text(control(IDC_PATH_EDIT)));
  }
  return rows;
}

bool RunningOrvik::wait_for_drop_rows(int count) const {
  for (int waited = 0; waited < 20000; waited += 100) {
    if (::SendMessageA(control(IDC_DROP_LIST), LB_GETCOUNT, 0, 0) == count) return true;
    ::Sleep(100);
  }
  return false;
}

POINT first_drop_row(const RunningOrvik& orvik) {
  HWND list = orvik.control(IDC_DROP_LIST);
  RECT row{};
  ::SendMessageA(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
  return on_screen(list, (row.left + row.right) / 2, (row.top + row.bottom) / 2);
}

POINT drop_list_middle(const RunningOrvik& orvik) {
  HWND list = orvik.control(IDC_DROP_LIST);
  RECT client{};
  ::GetClientRect(list, &client);
  return on_screen(list, client.right / 2, client.bottom / 2);
}

void drag_with_mouse(POINT from, POINT to) {
  ::SetCursorPos(from.x, from.y);
  ::Sleep(200);
  press(MOUSEEVENTF_LEFTDOWN);
  ::Sleep(200);
  constexpr int kSteps = 20;
  for (int step = 1; step <= kSteps; ++step) {
    ::SetCursorPos(from.x + (to.x - from.x) * step / kSteps, from.y + (to.y - from.y) * step / kSteps);
    ::Sleep(50);
  }
  ::Sleep(300);
  press(MOUSEEVENTF_LEFTUP);
  ::Sleep(300);
}

}  // namespace orvik::testing
