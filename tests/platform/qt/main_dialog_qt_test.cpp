#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/about_dialog.h"
#include "app/main_dialog.h"
#include "app/plain_list.h"
#include "platform/application.h"
#include "platform/qt/dialog_units.h"
#include "platform/qt/list_view.h"
#include "platform/resources.h"
#include "res/resource_ids.h"
#include "support/private_cache.h"
#include "support/ui_driver.h"

ORVIK_SUITE_USES_PRIVATE_CACHE();

namespace orvik {
namespace {

// The templates' font is a Windows face; on Linux it must resolve to its
// metric-compatible IPA face at 9 points, not to a fallback.
TEST(QtTemplateFont, MainDialogUsesIpaPGothicAtNinePoints) {
  MainDialog dialog;
  QString family;
  int points = 0;
  testing::when_shown([&] {
    const QFontInfo info(static_cast<QWidget*>(dialog.Handle())->font());
    const QFontInfo list(static_cast<QWidget*>(dialog.GetDlgItem(1000))->font());
    family = list.family() == info.family() ? info.family() : QStringLiteral("(list differs) ") + list.family();
    points = info.pointSize();
    dialog.EndDialog(platform::kIdCancel);
  });
  dialog.DoModal();
  EXPECT_EQ(family.toStdString(), "IPAPGothic");
  EXPECT_EQ(points, 9);
}


// Linux has no window menu for programs: the about item is in the dialog's
// context menu, with the same text and accelerator.
TEST(QtMainDialog, AboutItemIsInTheContextMenu) {
  MainDialog dialog;
  QStringList texts;
  testing::when_shown([&] {
    for (QAction* action : static_cast<QWidget*>(dialog.Handle())->findChildren<QAction*>()) {
      if (action->property("command").toUInt() == IDM_ABOUTBOX) texts << action->text();
    }
    dialog.EndDialog(platform::kIdCancel);
  });
  dialog.DoModal();
  EXPECT_EQ(texts, QStringList{QStringLiteral("Orvik のﾊﾞｰｼﾞｮﾝ情報(&A)...")});
}

// The lists are filled with drawing held back; once the dialog shows, each
// draws again and its view holds every row it was given.
TEST(QtMainDialog, EveryListDrawsItsRowsOnceShown) {
  MainDialog dialog;
  testing::when_shown([&] {
    for (const int id : {IDC_PLAIN_LIST, IDC_ITEM_LIST, IDC_DROP_LIST}) {
      SCOPED_TRACE("control " + std::to_string(id));
      platform::ListBox list;
      list.Attach(dialog.GetDlgItem(id));
      auto* view = static_cast<platform::qt::ListView*>(list.Handle());
      EXPECT_TRUE(view->updatesEnabled());
      EXPECT_GT(list.GetCount(), 0);
      EXPECT_EQ(view->model()->rowCount(), list.GetCount());
      list.Detach();
    }
    dialog.EndDialog(platform::kIdCancel);
  });
  dialog.DoModal();
}

// Long rows are shown whole, as the Windows list shows them: the row is as
// wide as the list's horizontal extent, the scroll bar reaches its end, and
// the room the style gives the row's text holds the text as it is drawn.
TEST(QtMainDialog, LongPlainRowsAreShownWholeWithAHorizontalScrollBar) {
  auto repeat = [](const std::string& part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += part;
    return text;
  };
  const struct {
    const char* name;
    std::string text;
  } rows[] = {
      {"ascii path near the Windows limit", "/home/user/" + repeat("drop_mapping_report/", 12) + "Mixed_Case_0123.txt"},
      {"japanese path", "/home/ユーザー/書類/" + repeat("日本語のファイル名", 8) + ".txt"},
      {"kerned pairs", "/tmp/" + repeat("AVATAR To.Yo.Wa ", 12) + "end.txt"},
  };
  MainDialog dialog;
  testing::when_shown([&] {
    platform::ListBox list;
    list.Attach(dialog.GetDlgItem(IDC_PLAIN_LIST));
    auto* view = static_cast<platform::qt::ListView*>(list.Handle());
    for (const auto& row : rows) {
      SCOPED_TRACE(row.name);
      ASSERT_TRUE(FillPlainList(FileList{"a", row.text}, &list));
      view->doItemsLayout();
      const QModelIndex index = view->model()->index(list.GetText(0) == row.text ? 0 : 1, 0);
      ASSERT_EQ(index.data().toString().toStdString(), row.text);
      QStyleOptionViewItem option;
      option.initFrom(view);
      option.rect = view->visualRect(index);
      option.text = index.data().toString();
      option.features |= QStyleOptionViewItem::HasDisplay;
      option.font = view->font();
      option.fontMetrics = QFontMetrics(view->font());
      // The style draws the text inside its text rectangle less a margin on each side.
      QStyle* style = view->QWidget::style();
      const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
      const int text_room = style->subElementRect(QStyle::SE_ItemViewItemText, &option, view).width() - 2 * margin;
      EXPECT_GE(text_room, QFontMetricsF(view->font()).horizontalAdvance(option.text));
      EXPECT_EQ(option.rect.width(), list.GetHorizontalExtent());
      EXPECT_TRUE(view->horizontalScrollBar()->isVisibleTo(view));
      EXPECT_EQ(view->horizontalScrollBar()->maximum(), list.GetHorizontalExtent() - view->viewport()->width());
    }
    dialog.EndDialog(platform::kIdCancel);
  });
  dialog.DoModal();
}


// Each text line of the about box fits its label: in the dialog as shown,
// and laid out as the dialog lays it out with its font made for 96 and for
// 144 dots per inch (9 points: 12 and 18 pixels).
TEST(QtAboutDialog, TextLinesFitTheirLabelsAt96And144Dpi) {
  AboutDialog about;
  QFont template_font;
  struct Line {
    QString text;
    int width_units;
  };
  std::vector<Line> lines;
  testing::when_shown([&] {
    auto* window = static_cast<QWidget*>(about.Handle());
    template_font = window->font();
    const platform::qt::BaseUnits units = platform::qt::base_units(template_font);
    for (QLabel* label : window->findChildren<QLabel*>()) {
      if (label->text().isEmpty()) continue;
      EXPECT_GE(label->contentsRect().width(), QFontMetricsF(label->font()).horizontalAdvance(label->text()))
          << label->text().toStdString();
      lines.push_back({label->text(), (label->width() * 4 + units.x / 2) / units.x});
    }
    about.EndDialog(platform::kIdOk);
  });
  about.DoModal();
  ASSERT_EQ(lines.size(), 2u);
  for (int pixels : {12, 18}) {
    QFont font = template_font;
    font.setPixelSize(pixels);
    const platform::qt::BaseUnits units = platform::qt::base_units(font);
    for (const Line& line : lines) {
      SCOPED_TRACE(std::to_string(pixels) + " pixels: " + line.text.toStdString());
      EXPECT_EQ(line.width_units, 119);
      const int room = platform::qt::to_pixels(units, 0, 0, line.width_units, 8).width();
      EXPECT_GE(room, QFontMetricsF(font).horizontalAdvance(line.text));
    }
  }
}


// A click given to the window system at the centre of the list's row.
void window_system_click(platform::qt::ListView& view, int row) {
  QWidget* top = view.window();
  const QPoint at = view.viewport()->mapTo(top, view.visualRect(view.model()->index(row, 0)).center());
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, at);
}

// The about box, made without a parent, belongs to the main window (the
// window system keeps it in front of it), and the main window takes no
// click while it is open; once it is closed a click works.
TEST(QtAboutDialog, IsOwnedByTheMainWindowWhichTakesNoClicksMeanwhile) {
  MainDialog dialog;
  platform::set_main_window(&dialog);
  platform::ListBox list;
  // Compared as addresses only: the windows are gone once the dialog ends.
  QWidget* main_widget = nullptr;
  QWindow* main_window = nullptr;
  QWidget* about_parent = nullptr;
  QWindow* about_transient_parent = nullptr;
  int selected_meanwhile = -2;
  int selected_after = -2;
  testing::when_shown([&] {
    main_widget = static_cast<QWidget*>(dialog.Handle());
    main_window = main_widget->windowHandle();
    list.Attach(dialog.GetDlgItem(IDC_PLAIN_LIST));
    ASSERT_TRUE(FillPlainList(FileList{"aaa", "bbb", "ccc"}, &list));
    auto* view = static_cast<platform::qt::ListView*>(list.Handle());
    testing::when_shown([&, view] {
      QWidget* about = QApplication::activeModalWidget();
      about_parent = about->parentWidget();
      about_transient_parent = about->windowHandle()->transientParent();
      window_system_click(*view, 2);
      selected_meanwhile = list.GetCurSel();
      testing::press_front_ok();
      testing::when_shown([&, view] {
        window_system_click(*view, 2);
        selected_after = list.GetCurSel();
        dialog.EndDialog(platform::kIdCancel);
      });
    });
    testing::choose_menu_item(dialog, IDM_ABOUTBOX);
  });
  dialog.DoModal();
  list.Detach();
  platform::set_main_window(nullptr);
  ASSERT_NE(main_window, nullptr);
  EXPECT_EQ(about_parent, main_widget);
  EXPECT_EQ(about_transient_parent, main_window);
  EXPECT_EQ(selected_meanwhile, platform::kNoSelection);
  EXPECT_EQ(selected_after, 2);
}


struct OpenedMenu {
  QPoint at;  // top left, global
  QStringList items;
};

// Runs `press`, and notes where the menu that it opens appears and what it
// holds; the menu is closed again, and a press that opens none gives none.
std::optional<OpenedMenu> menu_opened_by(const std::function<void()>& press) {
  std::optional<OpenedMenu> opened;
  QTimer watch;
  int looks = 0;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) {
      if (++looks > 20) watch.stop();
      return;
    }
    watch.stop();
    opened = OpenedMenu{menu->geometry().topLeft(), {}};
    for (QAction* action : menu->actions()) opened->items << action->text();
    menu->close();
  });
  watch.start(5);
  press();
  while (watch.isActive()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return opened;
}

// Run while the dialog is shown; the list must be bound to control 1000.
void check_keyboard_menus(MainDialog& dialog, platform::ListBox& list) {
  auto* window = static_cast<QWidget*>(dialog.Handle());
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  FileList rows;
  for (char c = 'a'; c <= 'z'; ++c) rows.push_back(std::string(3, c));
  ASSERT_TRUE(FillPlainList(rows, &list));
  auto* view = static_cast<platform::qt::ListView*>(list.Handle());
  const struct {
    const char* name;
    std::function<void()> press;
  } keys[] = {
      // The window system turns the Menu key into a keyboard context menu
      // event for the focused widget; the position it gives is the pointer's.
      {"Menu key",
       [window] {
         const QPoint corner = window->screen()->geometry().bottomRight();
         QContextMenuEvent event(QContextMenuEvent::Keyboard, window->focusWidget()->mapFromGlobal(corner), corner);
         QApplication::sendEvent(window->focusWidget(), &event);
       }},
      {"Shift+F10", [window] { QTest::keyClick(window->windowHandle(), Qt::Key_F10, Qt::ShiftModifier); }},
  };
  for (const auto& key : keys) {
    for (int row : {3, 20}) {
      SCOPED_TRACE(std::string(key.name) + ", list row " + std::to_string(row));
      view->setFocus();
      list.SetCurSel(row);
      view->scrollTo(view->model()->index(row, 0));
      const auto menu = menu_opened_by(key.press);
      ASSERT_TRUE(menu.has_value());
      EXPECT_EQ(menu->items, (QStringList{QString(), QStringLiteral("Orvik のﾊﾞｰｼﾞｮﾝ情報(&A)...")}));
      const QRect row_rect = view->visualRect(view->model()->index(row, 0));
      EXPECT_TRUE(QRect(view->viewport()->mapToGlobal(row_rect.topLeft()), row_rect.size()).contains(menu->at))
          << menu->at.x() << "," << menu->at.y();
    }
    SCOPED_TRACE(std::string(key.name) + ", Cancel button");
    auto* cancel = static_cast<QWidget*>(dialog.GetDlgItem(platform::kIdCancel));
    cancel->setFocus();
    const auto menu = menu_opened_by(key.press);
    ASSERT_TRUE(menu.has_value());
    EXPECT_TRUE(QRect(cancel->mapToGlobal(QPoint(0, 0)), cancel->size()).contains(menu->at))
        << menu->at.x() << "," << menu->at.y();
  }
}

// The menu opens next to what has the focus, not where the pointer or the
// screen's edge is.
TEST(QtMainDialog, MenuKeyAndShiftF10OpenTheMenuBesideTheFocusedControl) {
  MainDialog dialog;
  testing::when_shown([&] {
    platform::ListBox list;
    list.Attach(dialog.GetDlgItem(IDC_PLAIN_LIST));
    check_keyboard_menus(dialog, list);
    list.Detach();
    dialog.EndDialog(platform::kIdCancel);
  });
  dialog.DoModal();
}


// The window system shows the dialog's icon for the minimised dialog (in a
// task bar or dock): it must be the program's icon at every size it asks.
TEST(QtMainDialog, MinimisedDialogShowsTheProgramsIcon) {
  MainDialog dialog;
  QIcon shown;
  testing::when_shown([&] {
    shown = static_cast<QWidget*>(dialog.Handle())->windowHandle()->icon();
    dialog.EndDialog(platform::kIdCancel);
  });
  dialog.DoModal();
  const platform::Icon program = platform::load_icon(IDR_MAINFRAME);
  ASSERT_TRUE(program);
  const QIcon& expected = *static_cast<QIcon*>(program.Handle());
  for (int size : {16, 32, 48}) {
    SCOPED_TRACE(size);
    const QImage image = shown.pixmap(size).toImage();
    EXPECT_FALSE(image.isNull());
    EXPECT_EQ(image, expected.pixmap(size).toImage());
  }
}

}  // namespace
}  // namespace orvik
