/*
 * Both drag functions work on one static record: a drag with no paths is still recorded but
 * answers false.
 */
#include "odlb/drag_out/recording_file_drag.h"

#include "platform/file_drag.h"

namespace orvik {

testing::RecordedDrags& testing::recorded_drags() {
  static RecordedDrags drags;
  return drags;
}

bool platform::primary_button_down() { return testing::recorded_drags().button_down; }

bool platform::drag_files_out(ListBox&, const std::vector<std::string>& paths) {
  testing::recorded_drags().drags.push_back(paths);
  return !paths.empty();
}

}  // namespace orvik
