// The colours an owner-drawn row's label comes in on Linux: those of the
// theme's text on the theme's window colour, as on Windows, so that a dark
// theme shows light labels with no white box behind them.
#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

#include "odlb/owner_drawn_list.h"
#include "platform/qt/list_view.h"

namespace orvik {
namespace {

constexpr std::uint32_t kChildVisible = 0x40000000 | 0x10000000;  // WS_CHILD, WS_VISIBLE

class DarkPalette {
 public:
  DarkPalette() : saved_(QApplication::palette()) {
    QPalette dark = saved_;
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(235, 235, 235));
    QApplication::setPalette(dark);
  }
  ~DarkPalette() { QApplication::setPalette(saved_); }
  DarkPalette(const DarkPalette&) = delete;
  DarkPalette& operator=(const DarkPalette&) = delete;

 private:
  const QPalette saved_;
};

TEST(RowColours, AnUnselectedLabelIsDrawnInTheThemesTextOnItsWindowColour) {
  const DarkPalette dark;
  QWidget host;
  host.resize(400, 300);
  platform::Window parent;
  parent.Attach(&host);
  {
    ODLB_ItemListBox list;
    ASSERT_TRUE(list.Create(kChildVisible, {0, 0, 300, 200}, parent, 1001));
    list.SetRowHeight(20);
    list.AddRow("/p/WWWWWWWW.txt", "WWWWWWWW.txt", "");
    auto& view = *static_cast<platform::qt::ListView*>(list.Handle());
    host.show();
    QApplication::processEvents();
    const QImage shot = view.viewport()->grab().toImage();
    const QRect label(26, 2, 80, 16);  // right of the row's 20-pixel square
    int white = 0;
    int light = 0;
    int dark_background = 0;
    for (int y = label.top(); y <= label.bottom(); ++y) {
      for (int x = label.left(); x <= label.right(); ++x) {
        const QColor c = shot.pixelColor(x, y);
        white += c == QColor(255, 255, 255) ? 1 : 0;
        light += c.lightness() > 160 ? 1 : 0;
        dark_background += c == QColor(30, 30, 30) ? 1 : 0;
      }
    }
    EXPECT_EQ(white, 0) << "an opaque white box behind the label";
    EXPECT_GT(light, 20) << "the label's strokes in the theme's light text colour";
    EXPECT_GT(dark_background, label.width() * label.height() / 3);
  }
  parent.Detach();
}

}  // namespace
}  // namespace orvik
