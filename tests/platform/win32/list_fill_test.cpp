// The dialog's list controls as the fills use them: redrawing back on
// paints the list, the subclass steps out of the chain when the list is
// unbound, and the widths that the extent fit is given are GDI's own for
// the dialog's font.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "platform/control_binding.h"
#include "platform/dialog.h"
#include "platform/list_box.h"
#include "platform/win32/gdi_handles.h"
#include "platform/win32/text_advances.h"
#include "res/resource_ids.h"
#include "support/ui_driver.h"

namespace orvik::platform::win32 {
namespace {

// The main template with its plain list and its owner-drawn item list bound
// to bare list objects.
class ListsDialog : public Dialog {
 public:
  ListsDialog() : Dialog(IDD_ORVIK_MAIN, nullptr) {}
  void DoDataExchange(DataExchange& exchange) override {
    exchange.Control(IDC_PLAIN_LIST, plain);
    exchange.Control(IDC_ITEM_LIST, items);
  }
  HWND control(int id) const { return static_cast<HWND>(GetDlgItem(id)); }

  ListBox plain;
  ListBox items;
};

// What changed while redrawing was off reaches the screen: the whole list
// is painted afresh once it is back on, changed or not.
TEST(Win32ListFill, RedrawingBackOnPaintsTheWholeList) {
  ListsDialog dialog;
  testing::run_dialog(dialog, [&] {
    for (const int id : {IDC_PLAIN_LIST, IDC_ITEM_LIST}) {
      ListBox& list = id == IDC_PLAIN_LIST ? dialog.plain : dialog.items;
      HWND window = dialog.control(id);
      ::UpdateWindow(window);
      RECT update{};
      ASSERT_FALSE(::GetUpdateRect(window, &update, FALSE)) << id;
      list.SetRedraw(false);
      list.SetRedraw(true);
      RECT client{};
      ::GetClientRect(window, &client);
      ASSERT_TRUE(::GetUpdateRect(window, &update, FALSE)) << id;
      EXPECT_TRUE(::EqualRect(&update, &client)) << id;
    }
  });
}

TEST(Win32ListFill, UnboundControlGetsItsOwnWindowProcedureBack) {
  ListsDialog dialog;
  testing::run_dialog(dialog, [&] {
    HWND list = dialog.control(IDC_ITEM_LIST);
    ListBox other;
    unbind_control(list);
    const LONG_PTR own = ::GetWindowLongPtrW(list, GWLP_WNDPROC);
    bind_control(list, other);
    EXPECT_NE(::GetWindowLongPtrW(list, GWLP_WNDPROC), own);
    unbind_control(list);
    EXPECT_EQ(::GetWindowLongPtrW(list, GWLP_WNDPROC), own);
    EXPECT_EQ(::GetWindowLongPtrW(list, GWLP_USERDATA), 0);
  });
}

// Every character the code page holds, a lead byte's characters to a text,
// and rows as the lists show them.
std::vector<std::string> code_page_texts() {
  std::vector<std::string> texts = {"Z:\\dev\\shm\\folder\\file_000001.txt", "C:\\\x95\x5C \x8A\xBF\x8E\x9A\\\xB1\xB2.txt",
                                    "  WWW iii ..."};
  std::string single;
  for (int byte = 0x20; byte <= 0xDF; ++byte) {
    if (byte < 0x7F || byte >= 0xA1) single += static_cast<char>(byte);
  }
  texts.push_back(single);
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!::IsDBCSLeadByteEx(932, static_cast<BYTE>(lead))) continue;
    std::string row;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      row += static_cast<char>(lead);
      row += static_cast<char>(trail);
    }
    texts.push_back(row);
  }
  return texts;
}

int whole_text_extent(HDC dc, const std::string& text) {
  SIZE size{};
  return ::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size) ? size.cx : -1;
}

std::string hex_start(const std::string& text) {
  static const char* digits = "0123456789ABCDEF";
  std::string shown;
  for (std::size_t i = 0; i < text.size() && i < 8; ++i) {
    shown += digits[static_cast<unsigned char>(text[i]) >> 4];
    shown += digits[static_cast<unsigned char>(text[i]) & 0xF];
  }
  return shown;
}

TEST(Win32ListWidths, FittedWidthsAreGdiExtentsInTheDialogFont) {
  ASSERT_EQ(::GetACP(), 932u);
  ListsDialog dialog;
  testing::run_dialog(dialog, [&] {
    HWND list = dialog.control(IDC_PLAIN_LIST);
    const ListFontMeasure measure(dialog.plain);
    const ClientDC dc(list);
    const LRESULT list_font = ::SendMessageA(list, WM_GETFONT, 0, 0);
    // The template's "ＭＳ Ｐゴシック", which Wine answers with IPAGothic.
    ASSERT_EQ(list_font, ::SendMessageA(static_cast<HWND>(dialog.Handle()), WM_GETFONT, 0, 0));
    const SelectedObject font(dc.get(), reinterpret_cast<HGDIOBJ>(list_font));
    for (const std::string& text : code_page_texts()) {
      EXPECT_EQ(measure.TextWidth(text), whole_text_extent(dc.get(), text)) << hex_start(text);
    }
    // The font qualifies for the sums: the fit does not fall back on
    // measuring every row whole.
    TextAdvances advances(dc.get());
    EXPECT_GT(advances.Width("Z:\\a.txt"), 0);
    EXPECT_TRUE(advances.SumsAdvances());
  });
}

TEST(Win32ListWidths, ExtraCharacterSpacingIsMeasuredWithTheWholeText) {
  ListsDialog dialog;
  testing::run_dialog(dialog, [&] {
    HWND list = dialog.control(IDC_PLAIN_LIST);
    const ClientDC dc(list);
    const SelectedObject font(dc.get(), reinterpret_cast<HGDIOBJ>(::SendMessageA(list, WM_GETFONT, 0, 0)));
    ::SetTextCharacterExtra(dc.get(), 3);
    TextAdvances advances(dc.get());
    for (const std::string& text : code_page_texts()) {
      EXPECT_EQ(advances.Width(text), whole_text_extent(dc.get(), text)) << hex_start(text);
    }
    EXPECT_FALSE(advances.SumsAdvances());
    EXPECT_EQ(advances.Width(""), 0);
  });
}

}  // namespace
}  // namespace orvik::platform::win32
