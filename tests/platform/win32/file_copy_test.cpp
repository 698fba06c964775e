// The Windows side of a deferred move's copy: whole or nothing, private to
// the user, and nothing left beside the destination.
#include "platform/file_copy.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/file_checks.h"
#include "support/native_files.h"
#include "support/temp_folder.h"

namespace orvik {
namespace {

using testing::file_bytes;
using testing::TempFolder;

// "表" in Shift-JIS: its trail byte is a backslash.
const std::string kOmote = "\x95\x5C";

std::set<std::string> names_in(const std::string& folder) {
  std::set<std::string> names;
  WIN32_FIND_DATAA found{};
  HANDLE search = ::FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = found.cFileName;
    if (name != "." && name != "..") names.insert(name);
  } while (::FindNextFileA(search, &found));
  ::FindClose(search);
  return names;
}

// Whether the file's DACL lets the user in and nobody else but the system
// account. Windows shows the DACL the file was given (the user alone); Wine
// keeps only Unix mode bits and shows them as the system account and the
// user, with an entry for everyone when others may read the file.
bool private_to_the_user(const std::string& path) {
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

TEST(Win32FileCopy, ReplacesTheDestinationWithAFileOfTheUsersAlone) {
  for (const std::string& name : {std::string("fresh.txt"), std::string("old.txt"), kOmote + ".txt"}) {
    SCOPED_TRACE(name);
    TempFolder root;
    const std::string source = root.write_file("src.txt", "new");
    root.write_file("old.txt", "old");
    const std::string destination = root.path() + "\\" + name;
    std::set<std::string> expected = names_in(root.path());
    expected.insert(name);
    EXPECT_TRUE(platform::copy_file(source, destination));
    EXPECT_EQ(file_bytes(destination), "new");
    EXPECT_EQ(names_in(root.path()), expected);
    EXPECT_TRUE(private_to_the_user(destination));
    // The check tells: a file made the ordinary way is not private.
    EXPECT_FALSE(private_to_the_user(source));
  }
}

TEST(Win32FileCopy, ACopyThatCannotBeMadeChangesNothing) {
  struct Case {
    const char* name;
    const char* source;
    const char* destination;
    bool lock_source;
  } const cases[] = {
      {"source held without sharing", "src.txt", "old.txt", true},
      {"folder at the source", "folder", "old.txt", false},
      {"missing source", "none.txt", "old.txt", false},
      {"folder at the destination", "src.txt", "folder", false},
      {"destination folder missing", "src.txt", "absent\\fresh.txt", false},
      {"onto itself", "src.txt", "src.txt", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder root;
    root.write_file("src.txt", "new");
    root.write_file("old.txt", "old");
    root.make_folder("folder");
    const std::set<std::string> before = names_in(root.path());
    HANDLE lock = INVALID_HANDLE_VALUE;
    if (c.lock_source) {
      lock = ::CreateFileA(root.at(c.source).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
      ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    }
    EXPECT_FALSE(platform::copy_file(root.at(c.source), root.at(c.destination)));
    if (lock != INVALID_HANDLE_VALUE) ::CloseHandle(lock);
    EXPECT_EQ(names_in(root.path()), before);
    EXPECT_EQ(file_bytes(root.at("src.txt")), "new");
    EXPECT_EQ(file_bytes(root.at("old.txt")), "old");
    EXPECT_TRUE(names_in(root.at("folder")).empty());
  }
}

}  // namespace
}  // namespace orvik
