// Security attributes that give the current user alone access to a file or
// folder created with them, whatever the folder above would pass on: a
// protected DACL with one entry. The counterpart of a file mode of 0600 and
// a folder mode of 0700; a folder's entry is inherited by what is made in it.
#pragma once

#include <windows.h>

#include <vector>

namespace orvik::platform::win32 {

enum class PrivateKind { File, Folder };

class PrivateSecurity {
 public:
  explicit PrivateSecurity(PrivateKind kind = PrivateKind::File);
  // The attributes point into this object.
  PrivateSecurity(const PrivateSecurity&) = delete;
  PrivateSecurity& operator=(const PrivateSecurity&) = delete;

  // Null when the user's identity could not be read: then nothing private
  // can be created.
  SECURITY_ATTRIBUTES* attributes() { return valid_ ? &attributes_ : nullptr; }

 private:
  std::vector<BYTE> user_;  // the token's TOKEN_USER, which holds the SID
  std::vector<BYTE> acl_;
  SECURITY_DESCRIPTOR descriptor_{};
  SECURITY_ATTRIBUTES attributes_{};
  bool valid_ = false;
};

}  // namespace orvik::platform::win32
