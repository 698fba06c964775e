/*
 * Queries a path's status or attribute word in the constructor and answers the getters from the
 * stored copy, so later changes on disk are not seen. FileStatus has a second way to get its data
 * and then uses FileAttributes to tell folder from file.
 */
#include "files/file_status.h"

#include "files/path_primitives.h"
#include "platform/separator.h"

namespace orvik {
namespace {

constexpr std::int32_t kInvalidArgument = 22;  // EINVAL on both run times
constexpr std::uint16_t kModeFolder = 0x4000;
constexpr std::uint16_t kModeFile = 0x8000;
constexpr std::uint16_t kModeTypeMask = 0xF000;
constexpr std::uint32_t kPlainMask = platform::kAttrReadOnly | platform::kAttrHidden | platform::kAttrSystem;

}  // namespace

FileStatus::FileStatus(const char* path) {
  const std::string query = native_form(path == nullptr ? std::string() : std::string(path));
  error_ = platform::query_status(query, status_);
  // Only this code leads to the fallback; success and other failures keep the first answer.
  if (error_ != kInvalidArgument) return;
  // Filled separately so that a failed fallback leaves status_ and error_ as the first query set
  // them.
  platform::FileStat second;
  if (!platform::query_status_fallback(query, second)) return;
  status_ = second;
  error_ = 0;
  const bool folder = FileAttributes(query).has_bits(platform::kAttrDirectory) != 0;
  // After the fallback the mode holds only the type bits, without permissions.
  status_.mode = folder ? kModeFolder : kModeFile;
}

bool FileStatus::failed() const { return error_ != 0; }
std::int64_t FileStatus::size() const { return status_.size; }
std::int64_t FileStatus::access_time() const { return status_.access_time; }
std::int64_t FileStatus::modify_time() const { return status_.modify_time; }
std::int64_t FileStatus::change_time() const { return status_.change_time; }
std::uint16_t FileStatus::mode() const { return status_.mode; }
// Masks the whole type field before comparing: 0x81B6 gives 0x8000, a file.
bool FileStatus::is_file() const { return (status_.mode & kModeTypeMask) == kModeFile; }
bool FileStatus::is_dir() const { return (status_.mode & kModeTypeMask) == kModeFolder; }

FileAttributes::FileAttributes(const std::string& path) {
  const std::string normalised = strip_last_sep(normalize_seps(path, platform::kPathSeparator));
  attributes_ = platform::file_attributes(normalised);
  if (attributes_ != platform::kInvalidAttributes) path_ = normalised;
}

bool FileAttributes::invalid() const { return attributes_ == platform::kInvalidAttributes; }
std::uint32_t FileAttributes::attributes() const { return attributes_; }
std::string FileAttributes::path() const { return path_; }
std::uint32_t FileAttributes::has_bits(std::uint32_t mask) const { return attributes_ & mask; }

// The new word is computed from the one read at construction, so bits to be changed together
// belong in one mask.
bool FileAttributes::clear_bits(std::uint32_t mask) {
  return platform::set_file_attributes(path_, attributes_ & ~mask);
}

bool FileAttributes::set_bits(std::uint32_t mask) {
  return platform::set_file_attributes(path_, attributes_ | mask);
}

bool FileAttributes::make_plain() { return clear_if_set(kPlainMask); }

// Writes only when one of the bits is set; otherwise there is nothing to do and the answer is
// true.
bool FileAttributes::clear_if_set(std::uint32_t mask) {
  if (has_bits(mask) != 0) return clear_bits(mask);
  return true;
}

}  // namespace orvik
