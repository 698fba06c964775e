#include "thumbs/sweep_registrations.h"

#include "files/path_primitives.h"

namespace orvik {

bool SweepRegistrations::Register(const std::string& folder) {
  if (!registered_.insert(strip_last_sep(folder)).second) return false;
  list_.Add(folder);
  return true;
}

SweepRegistrations& cache_registrations() {
  // The list first, so that it outlives the registrations at exit.
  static SweepRegistrations registrations(exit_sweep_list());
  return registrations;
}

}  // namespace orvik
