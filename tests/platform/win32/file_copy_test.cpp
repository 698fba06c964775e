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
#include "support/win32/private_access.h"

namespace orvik {
namespace {

using testing::file_bytes;
using testing::private_to_the_user;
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
