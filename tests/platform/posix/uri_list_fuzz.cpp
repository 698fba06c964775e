// The uri-list reader on arbitrary bytes: every path it finds is absolute
// and free of NUL, and the list written of those paths reads back as them.
// The input, cut at NUL bytes, also goes the other way as a list of paths.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/posix/uri_list.h"

namespace {

using orvik::platform::posix::local_files_in_uri_list;
using orvik::platform::posix::uri_list_of_files;

std::vector<std::string> split_at_nul(const std::string& input) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t end; (end = input.find('\0', start)) != std::string::npos; start = end + 1) {
    parts.push_back(input.substr(start, end - start));
  }
  parts.push_back(input.substr(start));
  return parts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> files = local_files_in_uri_list(input);
  for (const std::string& file : files) {
    if (file.empty() || file[0] != '/' || file.find('\0') != std::string::npos) std::abort();
  }
  if (local_files_in_uri_list(uri_list_of_files(files)) != files) std::abort();

  std::vector<std::string> nameable;
  for (const std::string& path : split_at_nul(input)) {
    if (!path.empty() && path[0] == '/') nameable.push_back(path);
  }
  if (local_files_in_uri_list(uri_list_of_files(split_at_nul(input))) != nameable) std::abort();
  return 0;
}
