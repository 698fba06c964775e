/*
 * Ties a native list view to the program object behind it and unties it again, ignoring other
 * widgets.
 */
#include "platform/control_binding.h"

#include <QWidget>

#include "platform/list_box.h"
#include "platform/qt/list_view.h"

namespace orvik::platform {

void bind_control(NativeWindow control, Window& object) {
  auto* view = qobject_cast<qt::ListView*>(static_cast<QWidget*>(control));
  // An object that is not a ListBox casts to null, which leaves the view without an owner.
  if (view != nullptr) view->set_owner(dynamic_cast<ListBox*>(&object));
}

void unbind_control(NativeWindow control) {
  auto* view = qobject_cast<qt::ListView*>(static_cast<QWidget*>(control));
  if (view != nullptr) view->set_owner(nullptr);
}

}  // namespace orvik::platform
