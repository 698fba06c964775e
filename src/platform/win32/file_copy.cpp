#include "platform/file_copy.h"

#include <windows.h>

#include <cstdio>
#include <optional>

#include "platform/win32/owned_handle.h"
#include "platform/win32/path_shape.h"
#include "platform/win32/private_security.h"

namespace orvik::platform {
namespace {

using win32::KernelHandle;

constexpr int kNameAttempts = 16;

struct TemporaryFile {
  KernelHandle file;
  std::string path;
};

// A file of a fresh name beside `destination`, readable by the user alone.
// CREATE_NEW fails on anything already there, a link included, so the file
// is always one this call created. The folder is the user's own temporary
// folder, so the name only has to be new, not unguessable.
std::optional<TemporaryFile> create_beside(const std::string& destination) {
  static unsigned counter = 0;
  win32::PrivateSecurity security;
  if (security.attributes() == nullptr) return std::nullopt;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, ".copy-%08lx-%08lx-%08x", ::GetCurrentProcessId(), ::GetTickCount(),
                  ++counter);
    std::string path = destination + suffix;
    KernelHandle file(::CreateFileA(path.c_str(), GENERIC_WRITE, 0, security.attributes(), CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.valid()) return TemporaryFile{std::move(file), std::move(path)};
    if (::GetLastError() != ERROR_FILE_EXISTS && ::GetLastError() != ERROR_ALREADY_EXISTS) return std::nullopt;
  }
  return std::nullopt;
}

bool copy_contents(HANDLE from, HANDLE to) {
  char buffer[64 * 1024];
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(from, buffer, sizeof buffer, &got, nullptr)) return false;
    if (got == 0) return true;
    DWORD written = 0;
    if (!::WriteFile(to, buffer, got, &written, nullptr) || written != got) return false;
  }
}

// The source opened as itself (a link that was swapped in after the check
// opens as the link, and is refused), with what it is.
KernelHandle open_source(const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
  KernelHandle file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.valid() || !::GetFileInformationByHandle(file.get(), &info) ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
    return KernelHandle();
  }
  return file;
}

bool is_same_file(const BY_HANDLE_FILE_INFORMATION& source, const std::string& path) {
  const KernelHandle file(::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  return file.valid() && ::GetFileInformationByHandle(file.get(), &info) &&
         info.dwVolumeSerialNumber == source.dwVolumeSerialNumber && info.nFileIndexHigh == source.nFileIndexHigh &&
         info.nFileIndexLow == source.nFileIndexLow;
}

// Nothing at the destination, or a plain file that is not the source.
bool may_replace(const win32::PathShape& destination, const BY_HANDLE_FILE_INFORMATION& source) {
  if (destination.path.empty() || win32::runs_through_link(destination)) return false;
  const DWORD attributes = ::GetFileAttributesA(destination.path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return ::GetLastError() == ERROR_FILE_NOT_FOUND;
  return !win32::is_folder(attributes) && !win32::is_link(attributes) && !is_same_file(source, destination.path);
}

}  // namespace

bool copy_file(const std::string& source, const std::string& destination) {
  const win32::PathShape from_shape = win32::shape_of(source);
  const win32::PathShape to_shape = win32::shape_of(destination);
  if (win32::own_attributes(from_shape) == INVALID_FILE_ATTRIBUTES) return false;
  BY_HANDLE_FILE_INFORMATION source_info{};
  const KernelHandle from = open_source(from_shape.path, source_info);
  if (!from.valid() || !may_replace(to_shape, source_info)) return false;
  std::optional<TemporaryFile> copy = create_beside(to_shape.path);
  if (!copy) return false;
  const bool copied = copy_contents(from.get(), copy->file.get());
  // The copy is closed before it is renamed: it was opened without sharing.
  copy->file.reset();
  if (copied && ::MoveFileExA(copy->path.c_str(), to_shape.path.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
  ::DeleteFileA(copy->path.c_str());
  return false;
}

}  // namespace orvik::platform
