// A stand-in for the platform's file drag, linked into the drag-out suite in
// place of the backend's: the button state is the test's to set, and every
// drag is recorded instead of run.
#pragma once

#include <string>
#include <vector>

namespace orvik::testing {

struct RecordedDrags {
  bool button_down = false;
  std::vector<std::vector<std::string>> drags;  // the paths of each drag, in order
};

RecordedDrags& recorded_drags();

}  // namespace orvik::testing
