/*
 * Runs template dialogs as Qt windows and carries the program's text, control and menu calls over
 * to them. DoModal builds the window, attaches it, lets the program initialise it, runs it and
 * takes it down again, so the window exists only during that call. The other methods reach it
 * through the opaque native handle, cast back to the Qt type they need.
 */
#include "platform/dialog.h"

#include <QAction>
#include <QEventLoop>
#include <QLineEdit>
#include <QPointer>

#include <vector>

#include "platform/qt/embedded_templates.h"
#include "platform/qt/template_dialog.h"
#include "platform/qt/toolkit.h"

namespace orvik::platform {

// Present only while DoModal runs; EndDialog does nothing without it.
struct Dialog::State {
  std::unique_ptr<qt::TemplateDialog> window;
};

namespace {

// Gives null for a null handle or another kind of widget, so callers check before use.
qt::TemplateDialog* template_window(NativeWindow handle) {
  return qobject_cast<qt::TemplateDialog*>(static_cast<QWidget*>(handle));
}

}  // namespace

// saving_ picks the direction: true copies from the control into text, false from text into the
// control. Controls other than line edits keep their text in the window title. An unknown id
// leaves text untouched.
void DataExchange::Text(int id, std::string& text) {
  QWidget* control = static_cast<QWidget*>(dialog_.GetDlgItem(id));
  if (control == nullptr) return;
  auto* edit = qobject_cast<QLineEdit*>(control);
  if (saving_) {
    text = qt::from_qstring(edit != nullptr ? edit->text() : control->windowTitle());
  } else if (edit != nullptr) {
    edit->setText(qt::to_qstring(text));
    // setText leaves the cursor at the end; moving it back shows the beginning of a text longer
    // than the field.
    edit->setCursorPosition(0);
  } else {
    control->setWindowTitle(qt::to_qstring(text));
  }
}

bool SystemMenu::AppendSeparator() {
  qt::TemplateDialog* window = template_window(owner_);
  if (window == nullptr) return false;
  window->add_menu_item(nullptr);
  return true;
}

bool SystemMenu::AppendString(unsigned command, const std::string& text) {
  qt::TemplateDialog* window = template_window(owner_);
  if (window == nullptr) return false;
  // The window is the action's parent, so Qt deletes the action along with it.
  auto* action = new QAction(qt::to_qstring(text), window);
  action->setProperty("command", command);
  // Naming window as the context drops the connection when the window is destroyed, so the
  // captured pointer is not used after that.
  QObject::connect(action, &QAction::triggered, window, [window, command] {
    // The program's object is reached through the dialog window's owner.
    window->owner().OnSysCommand(command, 0);
  });
  window->add_menu_item(action);
  return true;
}

Dialog::Dialog(int template_id, Window* parent) : template_id_(template_id), parent_(parent) {}

Dialog::~Dialog() = default;

// Returns -1, with no window made, when the toolkit is not ready or the template is not found;
// otherwise the result passed to EndDialog comes back through exec.
int Dialog::DoModal() {
  if (!qt::toolkit_ready()) return -1;
  const auto layout = qt::dialog_template(template_id_);
  if (!layout) return -1;
  state_ = std::make_unique<State>();
  state_->window = std::make_unique<qt::TemplateDialog>(*layout, *this, static_cast<QWidget*>(OwnerWindow()));
  Attach(state_->window.get());
  // The template's controls exist now; initialisation runs before the
  // dialog is shown, as it does for WM_INITDIALOG.
  OnInitDialog();
  const int result = state_->window->exec();
  // The controls are released and the handle is detached while the widgets still exist; the reset
  // after that destroys them. Resetting first would leave both steps working on a dead window.
  ReleaseBoundControls();
  Detach();
  state_.reset();
  return result;
}

void Dialog::EndDialog(int result) {
  if (state_ && state_->window) state_->window->done(result);
}

NativeWindow Dialog::GetDlgItem(int id) const {
  qt::TemplateDialog* window = template_window(Handle());
  return window == nullptr ? nullptr : window->control(id);
}

// The menu object carries only the window's handle, so it is of use only while the dialog is open.
std::optional<SystemMenu> Dialog::GetSystemMenu() const {
  if (!HasWindow()) return std::nullopt;
  return SystemMenu(Handle());
}

void Dialog::SetIcon(const Icon& icon, bool) {
  if (HasWindow() && icon) static_cast<QWidget*>(Handle())->setWindowIcon(*static_cast<QIcon*>(icon.Handle()));
}

bool Dialog::IsIconic() const { return HasWindow() && static_cast<QWidget*>(Handle())->isMinimized(); }

// Window systems on Linux draw minimised windows themselves, so there is no
// paint context for the program's icon there.
struct MinimizedPaint::Context {};

MinimizedPaint::MinimizedPaint(Dialog&) {}
MinimizedPaint::~MinimizedPaint() = default;
void MinimizedPaint::EraseIconBackground() {}
// Reports that nothing was drawn.
bool MinimizedPaint::DrawIcon(const Icon&, int, int) { return false; }

}  // namespace orvik::platform
