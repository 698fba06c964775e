/*
 * Selects the files of one folder that are old enough and not read-only, and hands them to the
 * removal list that is worked off when the process ends. Nothing is deleted here.
 */
#include "trace/trace_pruning.h"

#include <cstdint>

#include "files/derived_names.h"
#include "files/file_status.h"
#include "files/path_primitives.h"
#include "files/time_stamps.h"
#include "trace/pattern_listing.h"
#include "tree/removal_list.h"

namespace orvik {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

bool read_only(const std::string& file) {
  const FileAttributes attributes(file);
  return attributes.invalid() || attributes.has_bits(platform::kAttrReadOnly) != 0;
}

}  // namespace

FileList FilesToPrune(const std::string& path, int days) {
  // Read once, so that all files are measured against the same moment.
  const std::int64_t now = current_time();
  const std::string pattern = file_title(path) + "*." + file_extension(path);
  const std::int64_t oldest_kept = static_cast<std::int64_t>(days) * kSecondsPerDay;
  FileList old;
  for (const std::string& file : ListMatchingFiles(dir_part(path), pattern)) {
    if (read_only(file)) continue;
    // With 10 days the limit is 864000 seconds, and a file of exactly that age is already taken.
    if (now - FileStatus(file.c_str()).modify_time() >= oldest_kept) old.push_back(file);
  }
  return old;
}

bool PruneOldFiles(const char* path, int days) {
  const FileList old = FilesToPrune(path != nullptr ? path : "", days);
  RemovalList& list = exit_removal_list();
  for (const std::string& file : old) list.Add(file);
  return old.empty();
}

}  // namespace orvik
