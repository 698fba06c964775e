// Started by the sweep list's exit tests. Registers folders with the
// process-wide sweep list, writes a marker file to say it has, then either
// ends normally or waits to be killed.
//
// Arguments: "exit" or "wait", the marker file, then the folders.
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "thumbs/sweep_list.h"

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::string mode = argv[1];
  for (int i = 3; i < argc; ++i) orvik::exit_sweep_list().Add(argv[i]);
  {
    std::ofstream marker(argv[2]);
    marker << "registered\n";
    if (!marker) return 2;
  }
  if (mode == "exit") return 0;
  // The test kills it long before this; should that fail, it ends with a
  // code of its own.
  std::this_thread::sleep_for(std::chrono::minutes(2));
  return 3;
}
