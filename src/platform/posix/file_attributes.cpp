/*
 * Builds the attribute word from the mode bits and the name alone.
 */
#include "platform/posix/file_attributes.h"

#include "platform/file_system.h"

namespace orvik::platform::posix {

std::uint32_t attributes_from(std::string_view name, const struct stat& st) {
  std::uint32_t word = 0;
  if ((st.st_mode & S_IWUSR) == 0) word |= kAttrReadOnly;
  if (!name.empty() && name.front() == '.') word |= kAttrHidden;
  if (S_ISDIR(st.st_mode)) word |= kAttrDirectory;
  // A writable folder ".x" gives 0x2 | 0x10 = 0x12.
  return word == 0 ? kAttrNormal : word;
}

}  // namespace orvik::platform::posix
