// Dragging files out of a list control: the platform's drag loop and the
// mouse state that starts it.
#pragma once

#include <string>
#include <vector>

#include "platform/list_box.h"

namespace orvik::platform {

// Whether the primary mouse button (the right one when the user swapped
// the buttons) is down at this moment.
bool primary_button_down();

// Runs the platform's drag loop from `source`, offering `paths` as files
// with copy as the only effect allowed, and returns when the drag has
// ended. False when nothing could be offered (no paths, no memory, or the
// platform refused to start); the drop's outcome is not reported.
bool drag_files_out(ListBox& source, const std::vector<std::string>& paths);

}  // namespace orvik::platform
