// Two records that query the file system once, at construction: the status
// of a path (type, size, times) and its attribute word.
#pragma once

#include <cstdint>
#include <string>

#include "platform/file_system.h"

namespace orvik {

class FileStatus {
 public:
  explicit FileStatus(const char* path);
  FileStatus(const FileStatus&) = default;
  FileStatus& operator=(const FileStatus&) = default;

  virtual bool failed() const;
  virtual std::int64_t size() const;
  virtual std::int64_t access_time() const;
  virtual std::int64_t modify_time() const;
  virtual std::int64_t change_time() const;
  virtual std::uint16_t mode() const;
  virtual bool is_file() const;
  virtual bool is_dir() const;
  virtual ~FileStatus() = default;

 private:
  platform::FileStat status_;  // all zero after a failed query
  std::int32_t error_ = 0;     // 0, or the errno-style code of the failure
};

class FileAttributes {
 public:
  explicit FileAttributes(const std::string& path);
  FileAttributes(const FileAttributes&) = default;
  FileAttributes& operator=(const FileAttributes&) = default;

  virtual bool invalid() const;
  virtual std::uint32_t attributes() const;
  virtual std::string path() const;
  virtual std::uint32_t has_bits(std::uint32_t mask) const;
  // Both write the changed word to the stored path; the stored word itself
  // is not refreshed.
  virtual bool clear_bits(std::uint32_t mask);
  virtual bool set_bits(std::uint32_t mask);
  // Clears read-only, hidden and system.
  virtual bool make_plain();
  virtual bool clear_if_set(std::uint32_t mask);
  virtual ~FileAttributes() = default;

 private:
  std::string path_;  // the normalised path, only when the query succeeded
  std::uint32_t attributes_ = platform::kInvalidAttributes;
};

}  // namespace orvik
