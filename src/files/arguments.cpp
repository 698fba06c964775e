#include "files/arguments.h"

#include "platform/process.h"

namespace orvik {

FileList get_arv() {
  // Function-local, so it is created on first use and destroyed at exit in
  // reverse order of creation with the program's other process-wide objects.
  static FileList cache;
  if (cache.empty()) cache = platform::process_arguments();
  return cache;
}

}  // namespace orvik
