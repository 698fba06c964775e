// A dialog made from one of the program's dialog templates: the role of the
// old framework's dialog class. The program derives from Dialog and
// overrides the handlers it needs; the backend calls them from its own
// message handling.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "platform/window.h"

namespace orvik::platform {

inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kListSelectionChange = 1;  // LBN_SELCHANGE

class Dialog;

// One pass of moving data between the dialog's controls and the program's
// members, in the direction `saving` names (true: controls to members).
class DataExchange {
 public:
  DataExchange(Dialog& dialog, bool saving) : dialog_(dialog), saving_(saving) {}
  bool saving() const { return saving_; }
  // Binds `object` to control `id` (once; later passes leave it bound).
  void Control(int id, Window& object);
  // Exchanges the text of control `id` with `text`.
  void Text(int id, std::string& text);

 private:
  Dialog& dialog_;
  bool saving_;
};

// The dialog's window menu (the system menu on Windows; a context menu of
// the dialog where the window system offers none to programs).
class SystemMenu {
 public:
  explicit SystemMenu(NativeWindow owner) : owner_(owner) {}
  bool AppendSeparator();
  bool AppendString(unsigned command, const std::string& text);

 private:
  NativeWindow owner_;
};

class Dialog : public Window {
 public:
  Dialog(int template_id, Window* parent);
  ~Dialog() override;

  // Runs the dialog modally; answers the result given to EndDialog, or -1
  // when the dialog could not be made. Its owner, which it keeps from input
  // while it runs, is the parent, else the application's main window.
  int DoModal();
  void EndDialog(int result);
  bool UpdateData(bool save);
  NativeWindow GetDlgItem(int id) const;
  std::optional<SystemMenu> GetSystemMenu() const;
  void SetIcon(const Icon& icon, bool big);
  bool IsIconic() const;

  // Handlers the backend calls; the base versions are the platform's
  // default behaviour.
  virtual bool OnInitDialog();
  virtual void DoDataExchange(DataExchange& exchange);
  // Answers whether the command was handled; if not, the platform's
  // default handling follows.
  virtual bool OnSysCommand(unsigned command, long parameter);
  // Answers whether the dialog painted; if not, the default painting runs.
  virtual bool OnPaint();
  virtual Icon OnQueryDragIcon();
  // A notification (such as kListSelectionChange) from control `id`.
  virtual void OnControlNotify(int id, int code);
  virtual void OnOK();
  virtual void OnCancel();

 private:
  // Lets the program's objects bound to controls go of their windows when
  // the dialog's window goes.
  void ReleaseBoundControls();
  // The window the dialog is owned by while it runs, or null.
  NativeWindow OwnerWindow() const;

  struct State;  // the backend's dialog state while a window exists
  std::unique_ptr<State> state_;
  std::vector<Window*> bound_;
  int template_id_;
  Window* parent_;
  friend class DataExchange;
};

// A paint context of a minimised dialog, for drawing its icon.
class MinimizedPaint {
 public:
  explicit MinimizedPaint(Dialog& dialog);
  ~MinimizedPaint();
  MinimizedPaint(const MinimizedPaint&) = delete;
  MinimizedPaint& operator=(const MinimizedPaint&) = delete;

  // Lets the dialog erase the background behind its icon.
  void EraseIconBackground();
  bool DrawIcon(const Icon& icon, int x, int y);

 private:
  struct Context;
  std::unique_ptr<Context> context_;
};

}  // namespace orvik::platform
