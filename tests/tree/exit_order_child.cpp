// Started by the exit-order tests. Creates the process-wide objects in the
// order the arguments ask for, schedules a file with the removal list and
// its folder with the sweep list, writes a marker file to say it has, then
// ends normally or waits to be killed.
//
// Arguments: "removal-first", "sweep-first" or "wait" (removal first), the
// marker file, the folder, the file in it.
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "files/arguments.h"
#include "files/work_folders.h"
#include "thumbs/sweep_list.h"
#include "tree/removal_list.h"

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  const std::string mode = argv[1];
  const char* folder = argv[3];
  const char* file = argv[4];
  // The program's own process-wide objects come first, as they do when it
  // runs: the argument cache, then the recorded name.
  if (orvik::get_arv().empty() || orvik::recorded_name().empty()) return 2;
  if (mode == "sweep-first") {
    orvik::exit_sweep_list().Add(folder);
    orvik::exit_removal_list().Add(file);
  } else {
    orvik::exit_removal_list().Add(file);
    orvik::exit_sweep_list().Add(folder);
  }
  {
    std::ofstream marker(argv[2]);
    marker << "scheduled\n";
    if (!marker) return 2;
  }
  if (mode != "wait") return 0;
  // The test kills it long before this; should that fail, it ends with a
  // code of its own.
  std::this_thread::sleep_for(std::chrono::minutes(2));
  return 3;
}
