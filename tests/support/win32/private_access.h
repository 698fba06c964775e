// Reading who may use a file or folder, for tests of what the program makes
// private to its user.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace orvik::testing {

// Whether the DACL of a file or folder lets the user in and nobody else but
// the system account. Windows shows the DACL it was given (the user alone); Wine
// keeps only Unix mode bits and shows them as the system account and the
// user, with an entry for everyone when others may read the file.
inline bool private_to_the_user(const std::string& path) {
  DWORD size = 0;
  ::GetFileSecurityA(path.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &size);
  std::vector<BYTE> descriptor(size);
  BOOL present = FALSE;
  BOOL defaulted = FALSE;
  ACL* acl = nullptr;
  if (size == 0 || !::GetFileSecurityA(path.c_str(), DACL_SECURITY_INFORMATION, descriptor.data(), size, &size) ||
      !::GetSecurityDescriptorDacl(descriptor.data(), &present, &acl, &defaulted) || !present || acl == nullptr) {
    return false;
  }
  HANDLE token = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  std::vector<BYTE> user(256);
  DWORD user_size = 0;
  const bool have_user = ::GetTokenInformation(token, TokenUser, user.data(), 256, &user_size) != FALSE;
  ::CloseHandle(token);
  if (!have_user) return false;
  PSID user_sid = reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid;
  SID_IDENTIFIER_AUTHORITY nt_authority = SECURITY_NT_AUTHORITY;
  PSID system_sid = nullptr;
  if (!::AllocateAndInitializeSid(&nt_authority, 1, SECURITY_LOCAL_SYSTEM_RID, 0, 0, 0, 0, 0, 0, 0, &system_sid)) {
    return false;
  }
  bool user_allowed = false;
  bool others_allowed = false;
  for (DWORD i = 0; i < acl->AceCount; ++i) {
    void* ace = nullptr;
    if (!::GetAce(acl, i, &ace)) return false;
    auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
    if (allowed->Header.AceType != ACCESS_ALLOWED_ACE_TYPE) continue;
    PSID sid = &allowed->SidStart;
    if (::EqualSid(sid, user_sid)) {
      user_allowed = true;
    } else if (!::EqualSid(sid, system_sid)) {
      others_allowed = true;
    }
  }
  ::FreeSid(system_sid);
  return user_allowed && !others_allowed;
}

}  // namespace orvik::testing
