// The application's wait cursor for as long as the object lives; nested
// ones keep it until the outermost ends.
#pragma once

namespace orvik::platform {

class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace orvik::platform
