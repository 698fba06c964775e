// Calls that Qt allows on the GUI thread only (the icon theme, pixmaps),
// made from a worker thread by handing them over and waiting.
#pragma once

#include <functional>

namespace orvik::platform::qt {

// Runs `call` on the GUI thread and answers true once it has run; at once
// when this is the GUI thread. From a worker whose scope is being stopped,
// a call not yet begun is given up and false answered.
bool run_on_gui_thread(const std::function<void()>& call);

}  // namespace orvik::platform::qt
