#include "support/ui_driver.h"

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "platform/qt/list_view.h"
#include "platform/qt/template_dialog.h"

namespace orvik::testing {
namespace {

QWidget* control(platform::Dialog& dialog, int id) { return static_cast<QWidget*>(dialog.GetDlgItem(id)); }

QWidget* front_dialog() { return QApplication::activeModalWidget(); }

int mul_div(int a, int b, int c) { return static_cast<int>((static_cast<long long>(a) * b + c / 2) / c); }

}  // namespace

void when_shown(std::function<void()> action) { QTimer::singleShot(10, std::move(action)); }

void press_key(Key key) {
  QWidget* target = QApplication::focusWidget();
  if (target == nullptr) target = front_dialog();
  QTest::keyClick(target, key == Key::kEnter ? Qt::Key_Return : Qt::Key_Escape);
}

void click_row(platform::ListBox& list, int row) {
  auto* view = static_cast<platform::qt::ListView*>(list.Handle());
  view->scrollTo(view->model()->index(row, 0));
  const QRect item = view->visualRect(view->model()->index(row, 0));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
}

// Renders the widget as a screenshot would, which works on the off-screen
// platform too, where an immediate repaint may never reach the widget.
void paint_now(platform::Window& window) {
  auto* widget = static_cast<QWidget*>(window.Handle());
  if (auto* view = qobject_cast<platform::qt::ListView*>(widget)) view->doItemsLayout();
  widget->grab();
}

// The largest pixel size whose line height is not above `pixels`.
CellHeightFont::CellHeightFont(platform::Window& window, int pixels) : window_(window) {
  auto* widget = static_cast<QWidget*>(window.Handle());
  QFont font = widget->font();
  for (int size = pixels; size > 1; --size) {
    font.setPixelSize(size);
    if (QFontMetrics(font).height() <= pixels) break;
  }
  widget->setFont(font);
}

CellHeightFont::~CellHeightFont() = default;

void focus_control(platform::Dialog& dialog, int id) { control(dialog, id)->setFocus(Qt::OtherFocusReason); }

// The window menu is the dialog's context menu on Linux: its item is
// triggered as a click in that menu would.
void choose_menu_item(platform::Dialog& dialog, unsigned command) {
  auto* window = static_cast<platform::qt::TemplateDialog*>(dialog.Handle());
  QTimer::singleShot(0, [window, command] {
    for (QAction* action : window->findChildren<QAction*>()) {
      if (action->property("command").toUInt() == command) action->trigger();
    }
  });
}

std::string front_dialog_caption() {
  QWidget* front = front_dialog();
  return front == nullptr ? std::string() : front->windowTitle().toStdString();
}

void press_front_ok() {
  auto* front = qobject_cast<platform::qt::TemplateDialog*>(front_dialog());
  if (front != nullptr) QTest::mouseClick(front->control(platform::kIdOk), Qt::LeftButton);
}

platform::Rect control_rect(platform::Dialog& dialog, int id) {
  const QRect r = control(dialog, id)->geometry();
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

bool control_visible(platform::Dialog& dialog, int id) { return !control(dialog, id)->isHidden(); }

std::string control_text(platform::Dialog& dialog, int id) {
  auto* edit = qobject_cast<QLineEdit*>(control(dialog, id));
  return edit == nullptr ? std::string() : edit->text().toStdString();
}

// The dialog manager's base units: the average width of the 52 Latin
// letters and the height of the dialog's font.
platform::Rect dialog_units_to_pixels(platform::Dialog& dialog, const platform::Rect& units) {
  const QFontMetrics metrics(static_cast<QWidget*>(dialog.Handle())->font());
  const int x = (metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 26 + 1) / 2;
  const int y = metrics.height();
  return {mul_div(units.left, x, 4), mul_div(units.top, y, 8), mul_div(units.right, x, 4), mul_div(units.bottom, y, 8)};
}

}  // namespace orvik::testing
