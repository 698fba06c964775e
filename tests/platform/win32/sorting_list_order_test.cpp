/*
 * Compares the order computed by sorting_list_order with the rows of a real Windows list box. Each
 * test prepares a list of texts, adds them to the control one at a time and reads its rows back,
 * then picks the same texts by the computed indices and expects equal lists. The locale for the
 * computation is asked from the control, so both sides sort by the same rules. The order of
 * arrival is part of the input: both sides must get the texts in the same sequence, or rows that
 * compare equal could differ.
 */
#include "platform/win32/sorting_list_order.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/text_encoding.h"

namespace orvik::platform::win32 {
namespace {

// unique_ptr calls this for a non-null handle only, so a failed creation needs no extra check.
struct WindowDestroyer {
  void operator()(HWND window) const { ::DestroyWindow(window); }
};

// A real sorting list box, the oracle: what it shows after adding texts one
// by one is what the computed order must give.
class SortingListBox {
 public:
  // LBS_SORT makes LB_ADDSTRING insert by order instead of appending, and LBS_HASSTRINGS makes the
  // control keep the texts itself. If creation fails the handle is null, so tests assert exists()
  // before sending messages.
  SortingListBox()
      : window_(::CreateWindowExA(0, "LISTBOX", "", WS_POPUP | LBS_SORT | LBS_HASSTRINGS, 0, 0, 200, 200, nullptr,
                                  nullptr, ::GetModuleHandleA(nullptr), nullptr)) {}

  bool exists() const { return window_ != nullptr; }
  LCID locale() const { return static_cast<LCID>(::SendMessageA(window_.get(), LB_GETLOCALE, 0, 0)); }

  // Clears the control first, so one control can serve many lists without rows left from the one
  // before.
  std::vector<std::string> rows_after_adding(const std::vector<std::string>& texts) const {
    ::SendMessageA(window_.get(), LB_RESETCONTENT, 0, 0);
    for (const std::string& text : texts) {
      ::SendMessageA(window_.get(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    std::vector<std::string> rows;
    const LRESULT count = ::SendMessageA(window_.get(), LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      // LB_GETTEXTLEN leaves out the closing NUL that LB_GETTEXT writes, hence the extra byte. For
      // "abc" the buffer has 4 bytes, LB_GETTEXT returns 3, and the resize cuts the NUL off again.
      std::string row(static_cast<std::size_t>(::SendMessageA(window_.get(), LB_GETTEXTLEN, i, 0)) + 1, '\0');
      row.resize(
          static_cast<std::size_t>(::SendMessageA(window_.get(), LB_GETTEXT, i, reinterpret_cast<LPARAM>(row.data()))));
      rows.push_back(row);
    }
    return rows;
  }

 private:
  std::unique_ptr<HWND__, WindowDestroyer> window_;
};

std::vector<std::string> in_computed_order(const std::vector<std::string>& texts, LCID locale) {
  std::vector<std::string> rows;
  // The result holds indices into texts, not texts. at() throws on an index out of range, so a bad
  // one fails the test.
  for (const std::size_t i : sorting_list_order(texts, locale)) rows.push_back(texts.at(i));
  return rows;
}

std::vector<std::string> ansi(std::initializer_list<const char*> utf8) {
  std::vector<std::string> texts;
  for (const char* text : utf8) texts.push_back(program_text(text));
  return texts;
}

// Converts one unit at a time and joins the results; a count of 0 gives an empty text.
std::string repeated(const char* utf8, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += program_text(utf8);
  return text;
}

// The texts as given, reversed and shuffled a few times: where the control
// leaves rows it finds equal depends on the order they came in.
std::vector<std::vector<std::string>> arrivals(const std::vector<std::string>& texts) {
  std::vector<std::vector<std::string>> orders{texts, {texts.rbegin(), texts.rend()}};
  // The fixed seed makes a failing arrival order come back on the next run.
  std::mt19937 random(20261222);
  for (int i = 0; i < 6; ++i) {
    // Each shuffle starts from the given order, but the generator runs on, so the six draws
    // differ. With the first two that makes eight orders.
    orders.push_back(texts);
    std::shuffle(orders.back().begin(), orders.back().end(), random);
  }
  return orders;
}

TEST(SortingListOrder, IsTheOrderARealSortingListBoxShows) {
  struct Case {
    const char* name;
    std::vector<std::string> texts;
  } const cases[] = {
      {"letter case", ansi({"b", "A", "c", "a", "B", "ab", "Ab", "aB", "AB", "abc", "C"})},
      {"width", ansi({"Ａ", "A", "ａ", "a", "ｱ", "ア", "あ", "１", "1", "ｶﾞ", "ガ", "か"})},
      {"code page", ansi({"表", "ソ", "能", "予", "漢字", "かな", "カナ", "ｶﾅ", "～", "―", "ヴ", "ゝ", "一"})},
      {"punctuation", ansi({"a-b", "ab", "a_b", "a b", "a'b", "a.b", "a~b", "a1b", "-ab", "_ab", "a--b", "ab-"})},
      {"paths", ansi({"C:\\dir\\x.txt", "C:\\dir\\sub\\", "C:\\dir\\X.TXT", "C:\\dir\\x.txt.bak", "C:\\dir\\x-1.txt",
                      "C:\\dir\\x_1.txt", "C:\\dir\\表.txt", "C:\\dir\\Ｘ.txt", "C:\\dir\\"})},
      {"empty and repeated", ansi({"", "a", "", "A", "a", "b", ""})},
      // Characters that weigh many bytes each: keys longer than a first guess.
      {"heavy characters",
       {repeated("ｧ", 40), repeated("ｧ", 39), repeated("ｱ", 39) + program_text("ｧ"), program_text("ァ"),
        program_text("ｷﾛ"), program_text("キロ"), program_text("㌔"), repeated("'", 40), repeated("'", 39) + "a"}},
  };
  const SortingListBox control;
  ASSERT_TRUE(control.exists());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto orders = arrivals(c.texts);
    for (std::size_t i = 0; i < orders.size(); ++i) {
      // Index 0 is the order as given, 1 the reversed one, 2 to 7 the shuffled ones.
      SCOPED_TRACE(i);
      EXPECT_EQ(in_computed_order(orders[i], control.locale()), control.rows_after_adding(orders[i]));
    }
  }
}

// Many texts that the control finds equal, in runs of every length: the
// replay of its binary search must leave each where the control does.
TEST(SortingListOrder, LeavesEqualRowsWhereTheControlLeavesThem) {
  // Eleven symbols in texts of one to three give at most 11 + 121 + 1331 = 1463 different texts,
  // so the run of 3000 must hold repeats.
  const std::vector<std::string> symbols = ansi({"a", "A", "b", "B", "-", "'", "ｱ", "ア", "Ａ", "1", "_"});
  const SortingListBox control;
  ASSERT_TRUE(control.exists());
  std::mt19937 random(7);
  for (const int count : {2, 17, 300, 3000}) {
    SCOPED_TRACE(count);
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) {
      std::string text;
      // The length is drawn once, when the loop starts, and is 1 to 3, so no text here is empty.
      for (int length = 1 + static_cast<int>(random() % 3); length > 0; --length)
        text += symbols[random() % symbols.size()];
      texts.push_back(text);
    }
    EXPECT_EQ(in_computed_order(texts, control.locale()), control.rows_after_adding(texts));
  }
}

}  // namespace
}  // namespace orvik::platform::win32
