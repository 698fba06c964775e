// Folders the program makes on Windows are the user's alone, as they are
// 0700 on Linux: below a folder that all users share (the per-user stand-in
// below Public Documents) they must not inherit its wide access.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "files/folder_creation.h"
#include "support/temp_folder.h"
#include "support/win32/private_access.h"

namespace orvik {
namespace {

using testing::private_to_the_user;
using testing::TempFolder;

TEST(Win32FolderPrivacy, EveryLevelItMakesIsTheUsersAlone) {
  const TempFolder root;
  const std::string shared = root.path() + "\\shared";
  // A folder made the ordinary way, open to others as a shared folder is:
  // the check tells the two apart.
  ASSERT_TRUE(::CreateDirectoryA(shared.c_str(), nullptr));
  ASSERT_FALSE(private_to_the_user(shared));
  ASSERT_TRUE(create_folders(shared + "\\user\\Temp\\Temp"));
  for (const char* level : {"\\user", "\\user\\Temp", "\\user\\Temp\\Temp"}) {
    SCOPED_TRACE(level);
    EXPECT_TRUE(private_to_the_user(shared + level));
  }
  EXPECT_FALSE(private_to_the_user(shared)) << "an existing level is left as it was";
}

}  // namespace
}  // namespace orvik
