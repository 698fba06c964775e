// File-system queries the path library builds on. Paths are byte strings in
// the active ANSI code page; nothing here throws or keeps state between calls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace orvik::platform {

// Windows attribute bits, which both backends answer.
inline constexpr std::uint32_t kAttrReadOnly = 0x1;
inline constexpr std::uint32_t kAttrHidden = 0x2;
inline constexpr std::uint32_t kAttrSystem = 0x4;
inline constexpr std::uint32_t kAttrDirectory = 0x10;
inline constexpr std::uint32_t kAttrNormal = 0x80;
inline constexpr std::uint32_t kInvalidAttributes = 0xFFFFFFFF;

// The members of a status query that the program uses. Times are seconds
// since 1970-01-01 UTC; change_time is the creation time where the file
// system records one.
struct FileStat {
  std::uint16_t mode = 0;  // file type under 0xF000: 0x4000 folder, 0x8000 file
  std::int64_t size = 0;
  std::int64_t access_time = 0;
  std::int64_t modify_time = 0;
  std::int64_t change_time = 0;
};

// One status query (following links). Answers 0, or the errno-style code of
// the failure, in which case `out` is left zeroed.
int query_status(const std::string& path, FileStat& out);

// The second way of asking, for paths the run time's status call rejects as
// invalid (EINVAL): the size is the 32-bit signed size. False when it fails
// too or the platform has no second way.
bool query_status_fallback(const std::string& path, FileStat& out);

// Whether the path can be accessed at all (existence test for network paths).
bool path_accessible(const std::string& path);

// The attribute word of the path, or kInvalidAttributes.
std::uint32_t file_attributes(const std::string& path);

// Writes the attribute word; false when it cannot (on Linux only the
// read-only bit can change: it is the owner's write permission).
bool set_file_attributes(const std::string& path, std::uint32_t attributes);

// Enumerates one folder with a wildcard pattern such as "C:\\work\\*.*".
// The calling protocol is the classic one: FindFile opens the search and
// answers whether any entry exists; each FindNextFile makes the next entry
// current and answers whether another follows it.
class FileFinder {
 public:
  FileFinder();
  virtual ~FileFinder();
  FileFinder(const FileFinder&) = delete;
  FileFinder& operator=(const FileFinder&) = delete;

  bool FindFile(const std::string& pattern);
  bool FindNextFile();
  void Close();

  std::string GetFileName() const;
  // Root, a separator unless the root's last byte is one, and the name.
  virtual std::string GetFilePath() const;
  // The searched folder as given in the pattern, with its separator.
  const std::string& GetRoot() const;
  bool IsDots() const;
  bool IsDirectory() const;
  // Whether the current entry has any of the attribute bits in `mask`.
  bool MatchesMask(std::uint32_t mask) const;

 protected:
  char separator() const { return separator_; }

 private:
  // Keeps the folder part of the pattern (with its separator) as the root
  // and answers the wildcard mask that follows it.
  std::string take_root(const std::string& pattern);

  struct Search;  // the backend's open search and its current entry
  std::unique_ptr<Search> search_;
  std::string root_;
  char separator_;
};

}  // namespace orvik::platform
