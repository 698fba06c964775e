// Backend hooks for binding a program object to a control of a dialog, so
// that the control's requests (owner drawing) reach the object.
#pragma once

#include "platform/window.h"

namespace orvik::platform {

void bind_control(NativeWindow control, Window& object);
void unbind_control(NativeWindow control);

}  // namespace orvik::platform
