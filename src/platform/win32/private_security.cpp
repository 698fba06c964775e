#include "platform/win32/private_security.h"

#include "platform/win32/owned_handle.h"

namespace orvik::platform::win32 {
namespace {

// Reading, writing, and deleting or renaming over the file; no execution,
// which Wine would show as the file's x bits.
constexpr DWORD kReadWriteDelete = FILE_GENERIC_READ | FILE_GENERIC_WRITE | DELETE;
constexpr DWORD kWholeFolder = FILE_ALL_ACCESS;
constexpr DWORD kPassedOn = OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE;

}  // namespace

PrivateSecurity::PrivateSecurity(PrivateKind kind) {
  HANDLE token = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return;
  const KernelHandle owned_token(token);
  DWORD size = 0;
  ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  if (size == 0) return;
  user_.resize(size);
  if (!::GetTokenInformation(token, TokenUser, user_.data(), size, &size)) return;
  PSID user = reinterpret_cast<TOKEN_USER*>(user_.data())->User.Sid;
  const DWORD acl_size = sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD) + ::GetLengthSid(user);
  acl_.resize(acl_size);
  auto* acl = reinterpret_cast<ACL*>(acl_.data());
  valid_ = ::InitializeAcl(acl, acl_size, ACL_REVISION) &&
           (kind == PrivateKind::File ? ::AddAccessAllowedAce(acl, ACL_REVISION, kReadWriteDelete, user)
                                      : ::AddAccessAllowedAceEx(acl, ACL_REVISION, kPassedOn, kWholeFolder, user)) &&
           ::InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION) &&
           ::SetSecurityDescriptorDacl(&descriptor_, TRUE, acl, FALSE) &&
           ::SetSecurityDescriptorControl(&descriptor_, SE_DACL_PROTECTED, SE_DACL_PROTECTED);
  attributes_ = {sizeof attributes_, &descriptor_, FALSE};
}

}  // namespace orvik::platform::win32
