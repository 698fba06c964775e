// OLE on the user-interface thread, which drop targets and the drag loop
// need: initialised on first use and left at the thread's end.
#pragma once

namespace orvik::platform::win32 {

// False when OLE cannot be had on this thread (it runs a multithreaded COM
// apartment, say).
bool ole_ready_on_this_thread();

}  // namespace orvik::platform::win32
