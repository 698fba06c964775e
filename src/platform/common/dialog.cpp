// The parts of the dialog that do not depend on the platform: data exchange
// and the default handlers.
#include "platform/dialog.h"

#include "platform/application.h"
#include "platform/control_binding.h"
#include "platform/list_box.h"

namespace orvik::platform {

void DataExchange::Control(int id, Window& object) {
  if (object.Handle() != nullptr) return;
  object.Attach(dialog_.GetDlgItem(id));
  if (object.Handle() == nullptr) return;
  bind_control(object.Handle(), object);
  dialog_.bound_.push_back(&object);
  if (auto* list = dynamic_cast<ListBox*>(&object)) list->OnControlBound();
}

void Dialog::ReleaseBoundControls() {
  for (Window* object : bound_) unbind_control(object->Detach());
  bound_.clear();
}

// A dialog made without a parent is owned by the main window, as the old
// framework arranged it; otherwise it would stay open beside a main window
// that still takes clicks.
NativeWindow Dialog::OwnerWindow() const {
  const Window* owner = parent_ != nullptr ? parent_ : main_window();
  if (owner == nullptr || owner == this || !owner->HasWindow()) return nullptr;
  return owner->Handle();
}

bool Dialog::UpdateData(bool save) {
  if (!HasWindow()) return false;
  DataExchange exchange(*this, save);
  DoDataExchange(exchange);
  return true;
}

bool Dialog::OnInitDialog() { return UpdateData(false); }
void Dialog::DoDataExchange(DataExchange&) {}
bool Dialog::OnSysCommand(unsigned, long) { return false; }
bool Dialog::OnPaint() { return false; }
Icon Dialog::OnQueryDragIcon() { return Icon(); }
void Dialog::OnControlNotify(int, int) {}

void Dialog::OnOK() {
  if (UpdateData(true)) EndDialog(kIdOk);
}

void Dialog::OnCancel() { EndDialog(kIdCancel); }

}  // namespace orvik::platform
