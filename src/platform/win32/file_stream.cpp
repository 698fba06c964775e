#include "platform/file_stream.h"

#include <windows.h>

#include "platform/common/open_mode.h"
#include "platform/win32/owned_handle.h"

namespace orvik::platform {
namespace {

// Appending without FILE_WRITE_DATA makes the system put every write at the
// end of the file. Reading the data is allowed too, since LockFileEx wants
// a handle that may read or write the data; reading the attributes gives
// the size.
constexpr DWORD kAppendAccess = FILE_APPEND_DATA | FILE_WRITE_ATTRIBUTES | FILE_WRITE_EA | STANDARD_RIGHTS_WRITE |
                                SYNCHRONIZE | FILE_READ_DATA | FILE_READ_ATTRIBUTES;

DWORD access_for(const OpenMode& mode) {
  DWORD access = FILE_READ_ATTRIBUTES;
  if (mode.read) access |= GENERIC_READ;
  if (mode.write) access |= GENERIC_WRITE;
  if (mode.append) access |= kAppendAccess;
  return access;
}

DWORD disposition_for(const OpenMode& mode) {
  if (mode.truncate) return CREATE_ALWAYS;
  return mode.create ? OPEN_ALWAYS : OPEN_EXISTING;
}

// The locked byte lies far beyond the end of any real file: byte-range locks
// on Windows keep others from reading and writing the range, and the data
// itself must stay open to everyone.
OVERLAPPED lock_place() {
  OVERLAPPED place{};
  place.OffsetHigh = 0x40000000;
  return place;
}

}  // namespace

struct FileStream::Handle {
  explicit Handle(HANDLE h) : file(h) {}
  ~Handle() {
    if (!locked) return;
    OVERLAPPED place = lock_place();
    ::UnlockFileEx(file.get(), 0, 1, 0, &place);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  win32::KernelHandle file;
  bool locked = false;
};

FileStream::FileStream() = default;

FileStream::FileStream(const std::string& path, const char* mode) {
  const OpenMode parsed = parse_open_mode(mode);
  if (!parsed.valid || path.empty()) return;
  HANDLE file = ::CreateFileA(path.c_str(), access_for(parsed), FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              disposition_for(parsed), FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  handle_ = std::make_unique<Handle>(file);
}

FileStream::FileStream(const OpenFolder& folder, const std::string& name, const char* mode)
    : FileStream(name.empty() || name.find_first_of("\\/") != std::string::npos || !folder.sound()
                     ? std::string()
                     : folder.path() + '\\' + name,
                 mode) {
  // A device or a pipe in the file's place is not a trace file.
  if (handle_ && ::GetFileType(handle_->file.get()) != FILE_TYPE_DISK) {
    handle_.reset();
    refused_ = true;
  }
}

FileStream::~FileStream() = default;
FileStream::FileStream(FileStream&& other) noexcept = default;
FileStream& FileStream::operator=(FileStream&& other) noexcept = default;

bool FileStream::is_open() const { return handle_ != nullptr; }

bool FileStream::lock() {
  if (!handle_) return false;
  if (handle_->locked) return true;
  OVERLAPPED place = lock_place();
  handle_->locked = ::LockFileEx(handle_->file.get(), LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &place) != FALSE;
  return handle_->locked;
}

bool FileStream::try_lock() {
  if (!handle_) return false;
  if (handle_->locked) return true;
  OVERLAPPED place = lock_place();
  handle_->locked = ::LockFileEx(handle_->file.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                                 &place) != FALSE;
  return handle_->locked;
}

std::int64_t FileStream::size() const {
  LARGE_INTEGER size{};
  if (!handle_ || !::GetFileSizeEx(handle_->file.get(), &size)) return -1;
  return size.QuadPart;
}

bool FileStream::write(const char* data, std::size_t size) {
  if (!handle_ || size > MAXDWORD) return false;
  DWORD written = 0;
  return ::WriteFile(handle_->file.get(), data, static_cast<DWORD>(size), &written, nullptr) != FALSE &&
         written == size;
}

void FileStream::close() { handle_.reset(); }

}  // namespace orvik::platform
