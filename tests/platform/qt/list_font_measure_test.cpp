// A list's text widths on Linux are the sums of the characters' fractional
// advances in the list's font, rounded up once: the same for a text of
// plain ASCII (summed from its bytes) as for any other.
#include <QFontMetricsF>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/list_box.h"
#include "platform/qt/toolkit.h"

namespace orvik {
namespace {

constexpr std::uint32_t kChildVisible = 0x40000000 | 0x10000000;  // WS_CHILD, WS_VISIBLE

int summed_advances(const QFont& font, const std::string& text) {
  const QFontMetricsF metrics(font);
  qreal width = 0;
  for (char32_t c : platform::qt::to_qstring(text).toUcs4()) width += metrics.horizontalAdvance(QString::fromUcs4(&c, 1));
  return static_cast<int>(std::ceil(width));
}

TEST(ListFontMeasure, WidthsAreTheRoundedUpSumsOfTheAdvances) {
  QWidget host;
  struct Parent : platform::Window {
    ~Parent() { Detach(); }
  } parent;
  parent.Attach(&host);
  platform::ListBox list;
  ASSERT_TRUE(list.Create(kChildVisible, {0, 0, 200, 100}, parent, 1001));
  const QFont font = static_cast<QWidget*>(list.Handle())->font();
  const platform::ListFontMeasure measure(list);
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"one narrow character", "i"},
      {"a path", "/home/user/Pictures/file_000123.txt"},
      {"every printable ASCII character", [] {
         std::string all;
         for (char c = ' '; c < 0x7F; ++c) all += c;
         return all;
       }()},
      {"repeated, so the table is reused", "iiiiiiiiiiWWWWWWWWWW"},
      {"Japanese", "表示 写真.png"},
      {"ASCII after a non-ASCII text", "写真 photo"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(measure.TextWidth(c.text), summed_advances(font, c.text)) << c.what;
  }
  EXPECT_LT(measure.TextWidth("i"), measure.TextWidth("W")) << "each character's own advance";
}

}  // namespace
}  // namespace orvik
