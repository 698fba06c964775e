// A file opened in one of the C library's fopen modes, without a buffer of
// its own: each write is one call to the system, so an entry written by one
// process never interleaves with another's. Several processes append to the
// same trace file this way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/folder_creation.h"

namespace orvik::platform {

class FileStream {
 public:
  // Closed; is_open() is false.
  FileStream();
  // Opens `path` as fopen(path, mode) would: "r", "w" or "a", each with an
  // optional "+" and "b" ("b" changes nothing: there is no text mode). In
  // the append modes every write goes to the end of the file as it is at
  // that moment, whatever other processes wrote meanwhile (O_APPEND on Linux,
  // FILE_APPEND_DATA without FILE_WRITE_DATA on Windows). A file it creates
  // is its user's own (0600 on Linux, whatever the umask); on Linux the
  // writing modes never go through a symbolic link at the path itself.
  FileStream(const std::string& path, const char* mode);
  // Opens the file `name` (a name, without separators) in a sound folder, as
  // above. On Linux it is opened relative to the folder, never through a
  // symbolic link and without waiting (a FIFO is not waited on), and it stays
  // open only when it is a regular file of the user's own. Windows opens it
  // by the folder's path and keeps only a file on disk.
  FileStream(const OpenFolder& folder, const std::string& name, const char* mode);
  ~FileStream();
  FileStream(FileStream&& other) noexcept;
  FileStream& operator=(FileStream&& other) noexcept;
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  bool is_open() const;
  // Whether the open from a folder found something it must not use (a link,
  // a FIFO, a file that is not the user's own regular file): trying again
  // will not help.
  bool refused() const { return refused_; }
  // Waits until no other stream, in this process or another, holds the
  // lock of the same file, and holds it until this stream closes. The lock
  // binds only those who take it; it keeps no one from writing.
  bool lock();
  // Takes the lock when no one holds it; false at once otherwise.
  bool try_lock();
  // Tries for about `milliseconds`, then gives up: false when the lock
  // could not be had, so that a holder that has stopped stops no one else.
  bool lock_within(std::uint32_t milliseconds);
  // The size of the open file, or -1 when it cannot be read.
  std::int64_t size() const;
  // Writes all bytes in one call; false when fewer (or none) were written.
  bool write(const char* data, std::size_t size);
  // Releases the lock and closes; the destructor does the same.
  void close();

 private:
  struct Handle;  // the backend's open file
  std::unique_ptr<Handle> handle_;
  bool refused_ = false;
};

}  // namespace orvik::platform
