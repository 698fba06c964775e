// Calls that Qt allows on the GUI thread only (the icon theme, pixmaps),
// made from a worker thread by handing them over and waiting.
#pragma once

#include <functional>

namespace orvik::platform::qt {

// Runs `call` on the GUI thread and answers true once it has run; at once
// when this is the GUI thread. The call goes through a UiTaskQueue that
// lives on the GUI thread; with none, or from a worker whose scope is being
// stopped before the call begins, it is given up and false answered.
bool run_on_gui_thread(const std::function<void()>& call);

// Hands `task` to the newest UiTaskQueue alive; false when there is none.
bool post_to_gui_thread(std::function<void()> task);

}  // namespace orvik::platform::qt
