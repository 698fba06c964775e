// Started by the cache naming tests. Lists a folder and asks each entry's
// thumbnail path, as the list filling passes do, writes "entry TAB path"
// lines to a file, then waits for a go-ahead file and ends normally (so
// that the exit sweep runs).
//
// Arguments: the folder to list, the file for the lines, the go-ahead file.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "files/folder_listing.h"
#include "files/path_primitives.h"
#include "thumbs/thumb_path.h"

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  const std::string lines = argv[2];
  const std::string partial = lines + ".part";
  {
    std::ofstream out(partial, std::ios::binary);
    for (const std::string& entry : orvik::list_folder(std::string(argv[1]))) {
      out << entry << '\t' << orvik::ThumbPathFor(entry) << '\n';
    }
    if (!out) return 2;
  }
  // Whole or not at all, for the test that waits for it.
  if (std::rename(partial.c_str(), lines.c_str()) != 0) return 2;
  for (int i = 0; i < 3000; ++i) {
    if (orvik::path_exists(argv[3])) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return 3;
}
