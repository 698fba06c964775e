// The floor that the dialog's start-up is measured against under Wine: the
// least a Win32 program does to show the entries of the folder it lies in,
// as full paths, in a list box whose horizontal scroll bar fits the widest
// row. The list does not sort, every row is measured once as it is added,
// and the program ends once the window is shown with its rows painted, at
// the same moment the dialog's timing program ends (a 10 ms thread timer,
// whose message comes only after the pending paints).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

struct FindCloser {
  void operator()(HANDLE search) const { ::FindClose(search); }
};
struct WindowDestroyer {
  void operator()(HWND window) const { ::DestroyWindow(window); }
};
struct FontDeleter {
  void operator()(HFONT font) const { ::DeleteObject(font); }
};
struct ListDC {
  explicit ListDC(HWND list) : list(list), dc(::GetDC(list)) {}
  ~ListDC() { ::ReleaseDC(list, dc); }
  ListDC(const ListDC&) = delete;
  ListDC& operator=(const ListDC&) = delete;
  HWND list;
  HDC dc;
};

std::vector<std::string> own_folder_entries() {
  char module[MAX_PATH] = {};
  std::string folder(module, ::GetModuleFileNameA(nullptr, module, MAX_PATH));
  folder.erase(folder.find_last_of("\\/") + 1);
  std::vector<std::string> entries;
  WIN32_FIND_DATAA found = {};
  HANDLE first = ::FindFirstFileA((folder + "*").c_str(), &found);
  if (first == INVALID_HANDLE_VALUE) return entries;
  const std::unique_ptr<void, FindCloser> search(first);
  do {
    const std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    entries.push_back(folder + name + ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? "\\" : ""));
  } while (::FindNextFileA(search.get(), &found));
  return entries;
}

// The dialog's font: 9 point "ＭＳ Ｐゴシック".
HFONT dialog_font() {
  const ListDC screen(nullptr);
  const int height = -::MulDiv(9, ::GetDeviceCaps(screen.dc, LOGPIXELSY), 72);
  return ::CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"ＭＳ Ｐゴシック");
}

}  // namespace

int main() {
  ::SetTimer(nullptr, 0, 10, nullptr);
  const std::vector<std::string> rows = own_folder_entries();

  WNDCLASSA frame_class = {};
  frame_class.lpfnWndProc = ::DefWindowProcA;
  frame_class.hInstance = ::GetModuleHandleA(nullptr);
  frame_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  frame_class.lpszClassName = "list floor";
  ::RegisterClassA(&frame_class);
  const std::unique_ptr<HFONT__, FontDeleter> font(dialog_font());
  const std::unique_ptr<HWND__, WindowDestroyer> frame(
      ::CreateWindowExA(WS_EX_APPWINDOW, frame_class.lpszClassName, "list floor", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
                        0, 540, 330, nullptr, nullptr, frame_class.hInstance, nullptr));
  // The list goes with its parent window.
  HWND list = ::CreateWindowExA(
      0, "LISTBOX", "",
      WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 0,
      28, 176, 252, frame.get(), reinterpret_cast<HMENU>(1000), frame_class.hInstance, nullptr);
  if (frame == nullptr || list == nullptr) return 1;
  ::SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);

  ::SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  std::size_t bytes = 0;
  for (const std::string& row : rows) bytes += row.size() + 1;
  ::SendMessageA(list, LB_INITSTORAGE, rows.size(), static_cast<LPARAM>(bytes));
  int widest = 0;
  {
    const ListDC measure(list);
    const HGDIOBJ previous = ::SelectObject(measure.dc, font.get());
    for (const std::string& row : rows) {
      ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
      SIZE size = {};
      ::GetTextExtentPoint32A(measure.dc, row.c_str(), static_cast<int>(row.size()), &size);
      widest = std::max(widest, static_cast<int>(size.cx));
    }
    ::SelectObject(measure.dc, previous);
  }
  ::SendMessageA(list, LB_SETHORIZONTALEXTENT,
                 static_cast<WPARAM>(widest + 2 * ::GetSystemMetrics(SM_CXEDGE) + ::GetSystemMetrics(SM_CXVSCROLL)), 0);
  ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  ::ShowWindow(frame.get(), SW_SHOW);

  MSG message = {};
  while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_TIMER && message.hwnd == nullptr) break;
    ::DispatchMessageA(&message);
  }
  ::UpdateWindow(list);
  std::printf("rows %d\n", static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0)));
  return 0;
}
