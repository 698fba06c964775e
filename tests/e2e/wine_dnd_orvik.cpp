/*
 * Finds a running copy of the program from outside its process and drives it with window messages
 * and mouse input. A window counts only if it is visible, holds the drop list and belongs to the
 * given program file. RunningOrvik starts a copy, keeps the dialog found for it and ends the
 * process in its destructor. The helpers for rows and points work on such a dialog, and the points
 * are screen positions that drag_with_mouse can take.
 */
#include "e2e/wine_dnd_orvik.h"

#include "res/resource_ids.h"

namespace orvik::testing {
namespace {

constexpr DWORD kStartMs = 30000;
constexpr DWORD kCloseMs = 10000;

struct Search {
  std::string program;
  HWND found = nullptr;
};

// Empty when the process cannot be opened or queried. `length` goes in as the buffer's capacity
// and comes back as the number of characters written.
std::string program_of(DWORD process_id) {
  HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id);
  if (process == nullptr) return {};
  char path[MAX_PATH * 2] = {};
  DWORD length = sizeof path;
  const BOOL known = ::QueryFullProcessImageNameA(process, 0, path, &length);
  ::CloseHandle(process);
  return known ? std::string(path, length) : std::string();
}

// FALSE stops EnumWindows at the first match. The path comes last, as it needs the process opened,
// and is compared without regard to case.
BOOL CALLBACK keep_if_orvik(HWND window, LPARAM search_address) {
  auto& search = *reinterpret_cast<Search*>(search_address);
  if (!::IsWindowVisible(window) || ::GetDlgItem(window, IDC_DROP_LIST) == nullptr) return TRUE;
  DWORD process_id = 0;
  ::GetWindowThreadProcessId(window, &process_id);
  if (::lstrcmpiA(program_of(process_id).c_str(), search.program.c_str()) != 0) return TRUE;
  search.found = window;
  return FALSE;
}

// GetWindowText does not read a control of another process, while sending WM_GETTEXT does.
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

HWND find_orvik_dialog(const std::string& program, DWORD wait_ms) {
  Search search{program};
  // Looks at least once, even with a wait of 0; a wait of 300 gives four looks.
  for (DWORD waited = 0; waited <= wait_ms; waited += 100) {
    ::EnumWindows(keep_if_orvik, reinterpret_cast<LPARAM>(&search));
    if (search.found != nullptr) return search.found;
    ::Sleep(100);
  }
  return nullptr;
}

std::vector<std::string> drop_rows_of(HWND dialog) {
  std::vector<std::string> rows;
  HWND list = ::GetDlgItem(dialog, IDC_DROP_LIST);
  const LRESULT count = ::SendMessageA(list, LB_GETCOUNT, 0, 0);
  // LB_SETCURSEL causes no notification, so LBN_SELCHANGE is sent by hand. SendMessage returns
  // after the dialog has handled it, so the edit field is read only then. An LB_ERR count of -1
  // skips the loop.
  for (LRESULT row = 0; row < count; ++row) {
    ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_DROP_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    rows.push_back(window_text(::GetDlgItem(dialog, IDC_PATH_EDIT)));
  }
  return rows;
}

POINT drop_list_middle_of(HWND dialog) {
  HWND list = ::GetDlgItem(dialog, IDC_DROP_LIST);
  RECT client{};
  ::GetClientRect(list, &client);
  return on_screen(list, client.right / 2, client.bottom / 2);
}

POINT drop_row_middle_of(HWND dialog, int row) {
  HWND list = ::GetDlgItem(dialog, IDC_DROP_LIST);
  RECT rect{};
  ::SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
  return on_screen(list, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

RunningOrvik::RunningOrvik(const std::string& program, const std::string& folder) {
  const std::string copy = folder + "\\orvik.exe";
  // The search below compares the copy's path, so a program running from another folder is not
  // taken for this one. On failure `process_` stays zero and the destructor does nothing.
  if (!::CopyFileA(program.c_str(), copy.c_str(), FALSE)) return;
  std::string command = "\"" + copy + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  if (!::CreateProcessA(copy.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &process_)) {
    process_ = {};
    return;
  }
  dialog_ = find_orvik_dialog(copy, kStartMs);
}

RunningOrvik::~RunningOrvik() {
  if (process_.hProcess == nullptr) return;
  if (dialog_ != nullptr) ::PostMessageA(dialog_, WM_CLOSE, 0, 0);
  if (::WaitForSingleObject(process_.hProcess, kCloseMs) != WAIT_OBJECT_0) ::TerminateProcess(process_.hProcess, 1);
  ::CloseHandle(process_.hThread);
  ::CloseHandle(process_.hProcess);
}

bool RunningOrvik::wait_for_drop_rows(int count) const {
  for (int waited = 0; waited < 20000; waited += 100) {
    if (::SendMessageA(::GetDlgItem(dialog_, IDC_DROP_LIST), LB_GETCOUNT, 0, 0) == count) return true;
    ::Sleep(100);
  }
  return false;
}

void drag_with_mouse(POINT from, POINT to) {
  ::SetCursorPos(from.x, from.y);
  ::Sleep(200);
  press(MOUSEEVENTF_LEFTDOWN);
  ::Sleep(200);
  constexpr int kSteps = 20;
  // Multiplying before dividing keeps the steps even: from x 100 to 300, step 5 gives 100 + 200 *
  // 5 / 20 = 150, and step 20 lands exactly on `to`.
  for (int step = 1; step <= kSteps; ++step) {
    ::SetCursorPos(from.x + (to.x - from.x) * step / kSteps, from.y + (to.y - from.y) * step / kSteps);
    ::Sleep(50);
  }
  ::Sleep(300);
  press(MOUSEEVENTF_LEFTUP);
  ::Sleep(300);
}

}  // namespace orvik::testing
