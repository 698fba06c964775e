// Folders the program makes are private whatever the umask, and in a folder
// that others can write to, an existing level is used only when it is the
// user's own and not a link.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>

#include "files/folder_creation.h"
#include "platform/user_account.h"
#include "support/probe_program.h"
#include "support/temp_folder.h"

namespace orvik {
namespace {

using testing::TempFolder;
namespace fs = std::filesystem;

// Sets the umask for a block and puts the old one back at its end. The mask belongs to the whole
// process, so a forgotten one would change the modes of files made by later tests. Copying is
// barred because each copy would restore it again.
class UmaskScope {
 public:
  // umask has no way to read without setting; the call that sets the new mask returns the old one.
  explicit UmaskScope(mode_t mask) : saved_(::umask(mask)) {}
  ~UmaskScope() { ::umask(saved_); }
  UmaskScope(const UmaskScope&) = delete;
  UmaskScope& operator=(const UmaskScope&) = delete;

 private:
  mode_t saved_;
};

// Looks at the entry itself, not at a link's target. A failed lstat gives 0, which can't match the
// 0700 the tests expect, so a missing folder fails the comparison.
mode_t mode_of(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

constexpr uid_t kSomeoneElse = 65534;  // nobody

TEST(FolderSafety, CreatedFoldersArePrivateWhateverTheUmask) {
  // Mask 0 would leave a folder made with 0777 open to all, while 0777 strips every bit from a new
  // folder, so the mode can't be left to mkdir alone.
  for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{0777}}) {
    SCOPED_TRACE(mask);
    // Declared before the scope, so the test's folder is made under the usual mask and removed
    // after that mask is back.
    TempFolder tmp;
    const UmaskScope scope(mask);
    ASSERT_TRUE(create_folders(tmp.at("a/b")));
    EXPECT_EQ(mode_of(tmp.at("a")), 0700u);
    EXPECT_EQ(mode_of(tmp.at("a/b")), 0700u);
  }
}

// Giving a folder to someone else takes root; without it that row is left
// out and the test says so.
TEST(FolderSafety, InAFolderOthersCanWriteToOnlyTheUsersOwnFoldersCount) {
  const bool can_give_away = ::geteuid() == 0;
  const struct {
    const char* what;
    std::function<void(const TempFolder&, const std::string& shared)> prepare;
    bool created;
    bool needs_root;
  } cases[] = {
      {"nothing there yet", [](const TempFolder&, const std::string&) {}, true, false},
      {"the user's own folder",
       [](const TempFolder&, const std::string& shared) { fs::create_directory(shared + "/Varnik.tmp"); }, true, false},
      {"a link to a folder elsewhere",
       [](const TempFolder& tmp, const std::string& shared) {
         fs::create_directory_symlink(tmp.make_folder("elsewhere"), shared + "/Varnik.tmp");
       },
       false, false},
      {"a dangling link",
       [](const TempFolder& tmp, const std::string& shared) {
         // A check that follows links reports nothing here, yet mkdir on the name fails because
         // the link exists.
         fs::create_directory_symlink(tmp.at("nowhere"), shared + "/Varnik.tmp");
       },
       false, false},
      {"a file in its place", [](const TempFolder& tmp, const std::string&) { tmp.write_file("shared/Varnik.tmp"); },
       false, false},
      {"someone else's folder",
       [](const TempFolder&, const std::string& shared) {
         fs::create_directory(shared + "/Varnik.tmp");
         // A failing ASSERT leaves just this lambda, which has to return void for it; the row's
         // remaining checks still run.
         ASSERT_EQ(::chown((shared + "/Varnik.tmp").c_str(), kSomeoneElse, kSomeoneElse), 0);
         ::chmod((shared + "/Varnik.tmp").c_str(), 0777);
       },
       false, true},
      {"the user's own folder, open to all, holding a link",
       [](const TempFolder& tmp, const std::string& shared) {
         // The first level is the user's own but open to all, so the link sits one level further
         // down: the rule has to hold again at each level.
         fs::create_directory(shared + "/Varnik.tmp");
         ::chmod((shared + "/Varnik.tmp").c_str(), 0777);
         fs::create_directory_symlink(tmp.make_folder("elsewhere"), shared + "/Varnik.tmp/Orvik");
       },
       false, false},
      {"the folder itself open to all",
       [](const TempFolder&, const std::string& shared) {
         // Every level exists and is the user's own, with no link among them; the open mode of the
         // last one is enough for a refusal.
         fs::create_directories(shared + "/Varnik.tmp/Orvik/20240305");
         ::chmod((shared + "/Varnik.tmp/Orvik/20240305").c_str(), 0777);
       },
       false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Leaves out this row alone; GTEST_SKIP would end the test and lose the rows after it.
    if (c.needs_root && !can_give_away) {
      std::cout << "[ LEFT OUT ] " << c.what << ": needs root" << std::endl;
      continue;
    }
    TempFolder tmp;
    const std::string shared = tmp.make_folder("shared");
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    c.prepare(tmp, shared);
    const std::string wanted = shared + "/Varnik.tmp/Orvik/20240305";
    EXPECT_EQ(create_folders(wanted), c.created);
    // The second call meets what the first one left: folders just made must be accepted again, and
    // a refusal must not have prepared the way for a success.
    EXPECT_EQ(create_folders(wanted), c.created) << "a second time";
    EXPECT_FALSE(fs::exists(tmp.at("elsewhere/Orvik"))) << "nothing is made through a link";
  }
}

TEST(FolderSafety, LinksAreFineWhereOnlyTheUserCanWrite) {
  TempFolder tmp;
  const std::string real = tmp.make_folder("real");
  fs::create_directory_symlink(real, tmp.at("link"));
  EXPECT_TRUE(create_folders(tmp.at("link/x/y")));
  // Asked through the real path, to show that the folders were made behind the link.
  EXPECT_TRUE(fs::is_directory(real + "/x/y"));
}

// The working folder below a shared temporary folder whose "Varnik.tmp" is
// a link: the user's folder below the folder all users share takes over,
// not made there.
TEST(FolderSafety, AnUnusableWorkingFolderFallsBackToTheSharedFolder) {
  TempFolder tmp;
  const std::string shared = tmp.make_folder("shared");
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  fs::create_directory_symlink(tmp.make_folder("elsewhere"), shared + "/Varnik.tmp");
  // The child gets the shared folder as its XDG_CACHE_HOME, and its answer is read back from what
  // it printed.
  const testing::Finished finished = testing::run_child({testing::probe_program(testing::ProbeResources::kOrviks),
                                                         "",
                                                         {"working_folder"},
                                                         {},
                                                         {{"XDG_CACHE_HOME", shared}}});
  ASSERT_EQ(finished.exit_code, 0) << finished.err;
  EXPECT_EQ(testing::probe_values(finished)["working_folder"],
            "/var/tmp/" + platform::account_user_name() + "/Temp/Temp/Varnik.tmp/work_folders_probe/");
  // The fallback's name alone would not show whether something had first been made through the
  // link.
  EXPECT_TRUE(fs::is_empty(tmp.at("elsewhere")));
}

}  // namespace
}  // namespace orvik
