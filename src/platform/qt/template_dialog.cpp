#include "platform/qt/template_dialog.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "platform/dialog.h"
#include "platform/qt/dialog_units.h"
#include "platform/qt/list_view.h"
#include "platform/qt/toolkit.h"

namespace orvik::platform::qt {
namespace {

// Window and control styles the layout looks at.
constexpr std::uint32_t kVisible = 0x10000000;   // WS_VISIBLE
constexpr std::uint32_t kBorder = 0x00800000;    // WS_BORDER
constexpr std::uint32_t kTabStop = 0x00010000;   // WS_TABSTOP
constexpr std::uint32_t kButtonTypeMask = 0xF;
constexpr std::uint32_t kDefPushButton = 0x1;    // BS_DEFPUSHBUTTON
constexpr std::uint32_t kReadOnly = 0x0800;      // ES_READONLY
constexpr std::uint32_t kStaticTypeMask = 0x1F;
constexpr std::uint32_t kStaticIcon = 0x3;       // SS_ICON
constexpr std::uint32_t kStaticNoPrefix = 0x80;  // SS_NOPREFIX
constexpr std::uint32_t kSysMenu = 0x00080000;   // WS_SYSMENU

// "&x" marks a mnemonic in a Windows static text and "&&" is an ampersand.
QString without_mnemonics(const QString& text) {
  QString plain;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    plain += text[i];
  }
  return plain;
}

QFont template_font(const winres::DialogTemplate& layout) {
  QFont font(to_qstring(layout.face));
  if (layout.point_size != 0) font.setPointSize(layout.point_size);
  if (layout.weight != 0) font.setWeight(static_cast<QFont::Weight>(std::clamp<int>(layout.weight / 10 * 10, 100, 900)));
  font.setItalic(layout.italic);
  return font;
}

}  // namespace

TemplateDialog::TemplateDialog(const winres::DialogTemplate& layout, Dialog& owner, QWidget* parent)
    : QDialog(parent), owner_(owner) {
  setWindowTitle(to_qstring(layout.caption));
  setFont(template_font(layout));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  if ((layout.style & kSysMenu) == 0) setWindowFlag(Qt::WindowSystemMenuHint, false);
  const BaseUnits units = base_units(font());
  const QRect client = to_pixels(units, 0, 0, layout.cx, layout.cy);
  setFixedSize(client.size());
  for (const winres::ControlTemplate& control : layout.controls) {
    const QRect place = to_pixels(units, control.x, control.y, control.cx, control.cy);
    QWidget* widget = make_control(control, place.size());
    widget->setGeometry(place);
    widget->setProperty("orvik_id", control.id);
    widget->setVisible((control.style & kVisible) != 0);
    widget->setFocusPolicy((control.style & kTabStop) != 0 ? Qt::StrongFocus : Qt::ClickFocus);
    if (control.id != -1 && controls_.count(control.id) == 0) controls_[control.id] = widget;
  }
}

QWidget* TemplateDialog::make_control(const winres::ControlTemplate& control, QSize size) {
  const int id = control.id;
  switch (control.control_class) {
    case winres::ControlClass::kButton: {
      auto* button = new QPushButton(to_qstring(control.text), this);
      if ((control.style & kButtonTypeMask) == kDefPushButton) {
        button->setDefault(true);
        default_button_ = id;
      }
      connect(button, &QPushButton::clicked, this, [this, id] {
        if (id == kIdOk) {
          owner_.OnOK();
        } else if (id == kIdCancel) {
          owner_.OnCancel();
        } else {
          owner_.OnControlNotify(id, 0);
        }
      });
      return button;
    }
    case winres::ControlClass::kEdit: {
      auto* edit = new QLineEdit(to_qstring(control.text), this);
      edit->setReadOnly((control.style & kReadOnly) != 0);
      edit->setFrame((control.style & kBorder) != 0);
      return edit;
    }
    case winres::ControlClass::kListBox: {
      auto* list = new ListView(control.style, control.ex_style, this);
      connect(list, &ListView::selection_changed_by_user, this,
              [this, id] { owner_.OnControlNotify(id, kListSelectionChange); });
      return list;
    }
    case winres::ControlClass::kStatic:
    default: {
      auto* label = new QLabel(this);
      if ((control.style & kStaticTypeMask) == kStaticIcon) {
        const Icon icon = load_icon(control.text_resource);
        if (icon) label->setPixmap(static_cast<QIcon*>(icon.Handle())->pixmap(size));
      } else {
        label->setTextFormat(Qt::PlainText);
        const QString text = to_qstring(control.text);
        label->setText((control.style & kStaticNoPrefix) != 0 ? text : without_mnemonics(text));
      }
      return label;
    }
  }
}

QWidget* TemplateDialog::control(int id) const {
  const auto found = controls_.find(id);
  return found == controls_.end() ? nullptr : found->second;
}

void TemplateDialog::add_menu_item(QAction* action) { menu_items_.push_back(action); }

// Escape and the window's close button end the dialog as Cancel does.
void TemplateDialog::reject() { owner_.OnCancel(); }

// Enter presses the focused push button, else the template's default button
// even when it is hidden, as the Windows dialog manager does. Shift+F10 asks
// for the context menu, as the Menu key does.
void TemplateDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier && !menu_items_.isEmpty()) {
    open_menu(keyboard_menu_position());
    event->accept();
    return;
  }
  if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
    QDialog::keyPressEvent(event);
    return;
  }
  if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button != nullptr && button->isVisible()) {
    button->click();
  } else if (default_button_ == kIdOk) {
    owner_.OnOK();
  } else if (default_button_ == kIdCancel) {
    owner_.OnCancel();
  } else if (default_button_ != 0) {
    owner_.OnControlNotify(default_button_, 0);
  }
  event->accept();
}

// The Menu key reaches here as a keyboard context menu event; the position
// it carries is the pointer's or the screen's edge, so it is not used.
void TemplateDialog::contextMenuEvent(QContextMenuEvent* event) {
  if (menu_items_.isEmpty()) {
    QDialog::contextMenuEvent(event);
    return;
  }
  open_menu(event->reason() == QContextMenuEvent::Keyboard ? keyboard_menu_position() : event->globalPos());
}

void TemplateDialog::open_menu(const QPoint& global_position) {
  QMenu menu(this);
  for (QAction* action : menu_items_) {
    if (action == nullptr) {
      menu.addSeparator();
    } else {
      menu.addAction(action);
    }
  }
  menu.exec(global_position);
}

// Beside the control that has the focus, as desktop programs place it: in
// a list at its current row when that is in view, else at the control's
// centre.
QPoint TemplateDialog::keyboard_menu_position() const {
  const QWidget* focus = focusWidget();
  if (focus == nullptr) return mapToGlobal(rect().center());
  if (const auto* list = qobject_cast<const ListView*>(focus)) {
    const QRect row = list->visualRect(list->currentIndex()).intersected(list->viewport()->rect());
    if (!row.isEmpty()) return list->viewport()->mapToGlobal(row.center());
  }
  return focus->mapToGlobal(focus->rect().center());
}

}  // namespace orvik::platform::qt
