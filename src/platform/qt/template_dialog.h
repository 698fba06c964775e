// A Qt dialog laid out from a compiled dialog template: the controls, ids,
// texts, positions (dialog units converted with the template font) and the
// styles that have a Qt counterpart. Its events reach the program's Dialog.
#pragma once

#include <QDialog>
#include <QList>

#include <map>

#include "platform/winres/dialog_template.h"

class QAction;

namespace orvik::platform {
class Dialog;
}

namespace orvik::platform::qt {

class TemplateDialog : public QDialog {
  Q_OBJECT

 public:
  TemplateDialog(const winres::DialogTemplate& layout, Dialog& owner, QWidget* parent);

  QWidget* control(int id) const;
  Dialog& owner() const { return owner_; }
  // Items of the window menu, which Linux offers as the dialog's context
  // menu; nullptr stands for a separator.
  void add_menu_item(QAction* action);

  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  QWidget* make_control(const winres::ControlTemplate& control, QSize size);
  void open_menu(const QPoint& global_position);
  // Where a menu asked for from the keyboard opens.
  QPoint keyboard_menu_position() const;

  Dialog& owner_;
  std::map<int, QWidget*> controls_;
  QList<QAction*> menu_items_;
  int default_button_ = 0;
};

}  // namespace orvik::platform::qt
