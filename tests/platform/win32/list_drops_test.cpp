// Drops and pointer moves reaching the list object bound to a dialog's
// control, the way the system delivers them: WM_DROPFILES with the shell's
// block (ANSI or wide), the OLE drop target that other programs' drags
// reach, and a real drag between two lists driven by the mouse.
#include <gtest/gtest.h>

#include <ole2.h>
#include <shellapi.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/control_binding.h"
#include "platform/dialog.h"
#include "platform/file_drag.h"
#include "platform/list_box.h"
#include "platform/win32/drop_files_global.h"
#include "platform/win32/files_data_object.h"
#include "platform/win32/list_drop_target.h"
#include "platform/winres/drop_files_block.h"
#include "res/resource_ids.h"
#include "support/temp_folder.h"
#include "support/ui_driver.h"
#include "support/win32/wide_drop.h"

namespace orvik::platform::win32 {
namespace {

using Names = std::vector<std::string>;

class RecordingList : public ListBox {
 public:
  void OnControlBound() override { accepting = AcceptDroppedFiles(); }
  void OnDropFiles(const Names& files) override { drops.push_back(files); }
  void OnDropFileLeftOut(const std::string& name) override { left_out.push_back(name); }
  void OnMouseMove() override {
    ++moves;
    if (on_move) on_move();
  }

  bool accepting = false;
  std::vector<Names> drops;
  Names left_out;
  int moves = 0;
  std::function<void()> on_move;
};

// The program's main template, with its plain list and its drop list bound
// to recording lists and nothing else done at initialisation.
class TwoListDialog : public Dialog {
 public:
  TwoListDialog() : Dialog(IDD_ORVIK_MAIN, nullptr) {}
  void DoDataExchange(DataExchange& exchange) override {
    exchange.Control(IDC_PLAIN_LIST, source);
    exchange.Control(IDC_DROP_LIST, target);
  }
  HWND control(int id) const { return static_cast<HWND>(GetDlgItem(id)); }

  RecordingList source;
  RecordingList target;
};

// Runs `body` while the dialog is shown, then closes it.
void with_dialog(TwoListDialog& dialog, const std::function<void()>& body) {
  testing::when_shown([&] {
    body();
    dialog.EndDialog(kIdCancel);
  });
  dialog.DoModal();
}

void pump_messages() {
  MSG message{};
  while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
  }
}

void send_drop(HWND control, OwnedGlobal block) {
  // The receiver's DragFinish frees the block.
  ::SendMessageA(control, WM_DROPFILES, reinterpret_cast<WPARAM>(block.release()), 0);
}

TEST(ListDrops, BoundListsAcceptFilesAndReceiveDroppedNamesInOrder) {
  TwoListDialog dialog;
  const Names paths = {"C:\\b.txt", "C:\\a.txt", "C:\\b.txt", "C:\\\x95\x5C dir\\"};
  with_dialog(dialog, [&] {
    EXPECT_TRUE(dialog.target.accepting);
    EXPECT_NE(::GetWindowLongA(dialog.control(IDC_DROP_LIST), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
    send_drop(dialog.control(IDC_DROP_LIST), MakeDropFilesBlock(paths));
    OwnedGlobal last = MakeDropFilesBlock({"C:\\only"});
    HGLOBAL handed_over = last.get();
    send_drop(dialog.control(IDC_DROP_LIST), std::move(last));
    // The names were copied out and the drop handle given back at once.
    EXPECT_EQ(::GlobalSize(handed_over), 0u);
    pump_messages();
  });
  const std::vector<Names> expected = {paths, {"C:\\only"}};
  EXPECT_EQ(dialog.target.drops, expected);
  EXPECT_TRUE(dialog.source.drops.empty());
}

TEST(ListDrops, WideNamesBecomeAnsiPathsOfFilesThatExist) {
  testing::TempFolder folder;
  const std::string kanji = folder.write_file("\x95\x5C a.txt");  // 表 a.txt: CP932 holds it
  const std::wstring korean = testing::wide_from_ansi(folder.path()) + L"\\\uD55C\uAE00 name.txt";
  const std::wstring emoji_missing = testing::wide_from_ansi(folder.path()) + L"\\\xD83D\xDE00.txt";
  const HANDLE file = ::CreateFileW(korean.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  ::CloseHandle(file);
  std::wstring short_korean(MAX_PATH, L'\0');
  short_korean.resize(::GetShortPathNameW(korean.c_str(), short_korean.data(), MAX_PATH));
  const bool has_ansi_short_name = !short_korean.empty() && short_korean.find(L'\uD55C') == std::wstring::npos;

  TwoListDialog dialog;
  with_dialog(dialog, [&] {
    send_drop(dialog.control(IDC_DROP_LIST), testing::wide_drop_block({testing::wide_from_ansi(kanji), korean, emoji_missing}));
  });
  ASSERT_EQ(dialog.target.drops.size(), 1u);
  const Names& names = dialog.target.drops[0];
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names[0], kanji);
  if (has_ansi_short_name) {
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(::GetFileAttributesA(names[1].c_str()) != INVALID_FILE_ATTRIBUTES, true) << names[1];
    EXPECT_EQ(dialog.target.left_out.size(), 1u);
  } else {
    EXPECT_EQ(names.size(), 1u);
    EXPECT_EQ(dialog.target.left_out.size(), 2u);
  }
  // What is left out is reported with the code page's replacement for what it
  // cannot hold, never dropped as a row.
  for (const std::string& name : names) EXPECT_EQ(name.find('?'), std::string::npos) << name;
  ASSERT_FALSE(dialog.target.left_out.empty());
  EXPECT_NE(dialog.target.left_out.back().find(".txt"), std::string::npos);
}

// A drag of another program reaches the control's OLE target: CF_HDROP is
// taken as a copy, delivered once, after the drop has been answered.
TEST(ListDrops, DropTargetTakesFilesAsACopyOnly) {
  const struct {
    const char* what;
    DWORD allowed;
    DWORD answer;
  } cases[] = {
      {"copy or move offered", DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_COPY},
      {"all offered", DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK, DROPEFFECT_COPY},
      {"move only", DROPEFFECT_MOVE, DROPEFFECT_NONE},
      {"link only", DROPEFFECT_LINK, DROPEFFECT_NONE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TwoListDialog dialog;
    with_dialog(dialog, [&] {
      auto target = make_com_object<IDropTarget, ListDropTarget>(dialog.control(IDC_DROP_LIST));
      auto data = make_com_object<IDataObject, FilesDataObject>(MakeDropFilesBlock({"C:\\a.txt", "C:\\b"}));
      DWORD effect = c.allowed;
      EXPECT_EQ(target->DragEnter(data.get(), MK_LBUTTON, {5, 5}, &effect), S_OK);
      EXPECT_EQ(effect, c.answer);
      effect = c.allowed;
      EXPECT_EQ(target->DragOver(MK_LBUTTON, {6, 6}, &effect), S_OK);
      EXPECT_EQ(effect, c.answer);
      effect = c.allowed;
      EXPECT_EQ(target->Drop(data.get(), 0, {6, 6}, &effect), S_OK);
      EXPECT_EQ(effect, c.answer);
      EXPECT_TRUE(dialog.target.drops.empty()) << "delivered before the drop was answered";
      pump_messages();
    });
    const std::vector<Names> expected =
        c.answer == DROPEFFECT_COPY ? std::vector<Names>{{"C:\\a.txt", "C:\\b"}} : std::vector<Names>{};
    EXPECT_EQ(dialog.target.drops, expected);
  }
}

TEST(ListDrops, DropTargetRefusesDataWithoutAWholeFileList) {
  TwoListDialog dialog;
  with_dialog(dialog, [&] {
    auto target = make_com_object<IDropTarget, ListDropTarget>(dialog.control(IDC_DROP_LIST));
    std::vector<std::uint8_t> cut = winres::build_drop_files_block({"C:\\a.txt"});
    cut.resize(cut.size() - 3);
    auto data = make_com_object<IDataObject, FilesDataObject>(global_copy_of(cut));
    DWORD effect = DROPEFFECT_COPY;
    EXPECT_EQ(target->Drop(data.get(), 0, {1, 1}, &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    effect = DROPEFFECT_COPY;
    EXPECT_EQ(target->DragEnter(nullptr, 0, {1, 1}, &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    pump_messages();
  });
  EXPECT_TRUE(dialog.target.drops.empty());
}

TEST(ListDrops, AcceptingRegistersADropTargetUntilUnbound) {
  TwoListDialog dialog;
  with_dialog(dialog, [&] {
    HWND control = dialog.control(IDC_DROP_LIST);
    auto other = make_com_object<IDropTarget, ListDropTarget>(control);
    EXPECT_EQ(::RegisterDragDrop(control, other.get()), DRAGDROP_E_ALREADYREGISTERED);
    unbind_control(control);
    // Unbound: no target of ours, and drops no longer reach the object.
    EXPECT_EQ(::RegisterDragDrop(control, other.get()), S_OK);
    EXPECT_EQ(::RevokeDragDrop(control), S_OK);
    send_drop(control, MakeDropFilesBlock({"C:\\late"}));
  });
  EXPECT_TRUE(dialog.target.drops.empty());
}

TEST(ListDrops, SelectionAndMovesOfAPressOnTheListReachIt) {
  TwoListDialog dialog;
  with_dialog(dialog, [&] {
    for (const char* row : {"a", "b", "c"}) dialog.source.AddString(row);
    dialog.source.SetCurSel(1);
    EXPECT_FALSE(dialog.source.GetSel(0));
    EXPECT_TRUE(dialog.source.GetSel(1));
    EXPECT_FALSE(dialog.source.GetSel(3));
    EXPECT_FALSE(dialog.source.GetSel(-1));
    HWND control = dialog.control(IDC_PLAIN_LIST);
    // A press elsewhere passing over the list is not the list's.
    ::SendMessageA(control, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(3, 3));
    EXPECT_EQ(dialog.source.moves, 0);
    // A press on the list: the control holds the capture until it ends.
    ::SetCapture(control);
    ::SendMessageA(control, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(3, 3));
    ::SendMessageA(control, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(4, 4));
    ::ReleaseCapture();
    EXPECT_EQ(dialog.source.moves, 2);
  });
  EXPECT_TRUE(dialog.target.drops.empty());
}

void press_primary(bool down) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
  ::SendInput(1, &input, sizeof input);
}

void move_pointer_to(HWND window, int x, int y) {
  POINT point{x, y};
  ::ClientToScreen(window, &point);
  ::SetCursorPos(point.x, point.y);
}

// The whole way, as a user drags: the button goes down over one list, the
// pointer moves onto the other, the button comes up. The source's drag loop
// runs from its mouse-move handler.
TEST(ListDrops, DragFromOneListDropsItsFilesOnTheOther) {
  TwoListDialog dialog;
  const Names dragged = {"C:\\\x95\x5C dir\\a b.txt", "C:\\z.txt"};
  bool drag_started = false;
  with_dialog(dialog, [&] {
    HWND source = dialog.control(IDC_PLAIN_LIST);
    HWND target = dialog.control(IDC_DROP_LIST);
    dialog.source.on_move = [&] {
      if (drag_started || !primary_button_down()) return;
      drag_started = true;
      // The drag loop gets the rest of the gesture from the input queue.
      move_pointer_to(target, 20, 20);
      move_pointer_to(target, 22, 24);
      press_primary(false);
      drag_files_out(dialog.source, dragged);
    };
    for (const std::string& row : dragged) dialog.source.AddString(row);
    // Other suites' dialogs share the screen: ours goes on top of them.
    ::SetWindowPos(static_cast<HWND>(dialog.Handle()), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    POINT press_at{10, 5};
    ::ClientToScreen(source, &press_at);
    ASSERT_EQ(::WindowFromPoint(press_at), source);
    move_pointer_to(source, 10, 5);
    press_primary(true);
    EXPECT_TRUE(primary_button_down());
    move_pointer_to(source, 14, 16);
    for (int i = 0; i < 50 && dialog.target.drops.empty(); ++i) {
      pump_messages();
      ::Sleep(20);
    }
    press_primary(false);
    pump_messages();
    EXPECT_FALSE(primary_button_down());
  });
  EXPECT_TRUE(drag_started);
  EXPECT_EQ(dialog.target.drops, std::vector<Names>{dragged});
}

}  // namespace
}  // namespace orvik::platform::win32
