// Registering cache folders with a sweep list once each. Every cache lookup
// registers the folders its name needs, so without this the list would
// hold a copy per lookup until the program ends.
#pragma once

#include <string>
#include <unordered_set>

#include "thumbs/sweep_list.h"

namespace orvik {

class SweepRegistrations {
 public:
  explicit SweepRegistrations(SweepList& list) : list_(list) {}
  SweepRegistrations(const SweepRegistrations&) = delete;
  SweepRegistrations& operator=(const SweepRegistrations&) = delete;

  // Adds the folder to the list unless it is there already (a trailing
  // separator makes no difference); true when it was added now.
  bool Register(const std::string& folder);

 private:
  SweepList& list_;
  std::unordered_set<std::string> registered_;
};

// The registrations of the cache naming, over the exit sweep list; created
// with it on first use.
SweepRegistrations& cache_registrations();

}  // namespace orvik
