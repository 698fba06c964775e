// A regular file mapped read-only into memory for as long as the object
// lives. Anything else (a missing file, a folder, a pipe, an empty file)
// maps as no bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace orvik::platform::posix {

class MappedFile {
 public:
  explicit MappedFile(const std::string& path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::span<const std::uint8_t> bytes() const { return {static_cast<const std::uint8_t*>(address_), size_}; }

 private:
  void* address_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace orvik::platform::posix
