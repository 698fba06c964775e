// Cache folders are the user's own: nothing is made or used through a link
// someone else could have planted, nor in a folder another user owns; the
// name then falls back to the temporary folder itself and nothing is
// written through the link.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "support/child_process.h"
#include "support/environment_scope.h"
#include "support/posix/unprivileged_child.h"
#include "support/temp_folder.h"
#include "thumbs/cache_name.h"

namespace orvik {
namespace {

using testing::TempFolder;
namespace fs = std::filesystem;

constexpr uid_t kSomeoneElse = 65534;  // nobody

// Counts entries at every depth. By default the iterator does not descend into linked folders, so
// a planted link counts as one entry.
std::size_t entries_below(const std::string& folder) {
  std::size_t count = 0;
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) ++count;
  return count;
}

// A row runs when the shared folder exists but temp does not, so prepare has to create temp
// itself, as a folder or as a link.
struct OwnerCase {
  const char* what;
  // Prepares the temporary folder `temp` below the test's folder and
  // answers the folder that must stay untouched.
  std::function<std::string(const TempFolder&, const std::string& temp)> prepare;
};

// Giving folders to someone else takes root.
TEST(CacheOwner, FoldersOfOthersAndPlantedLinksAreNeverUsed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give folders to another user";
  const OwnerCase cases[] = {
      {"temporary folder is a link, in a folder others can write to, to another user's folder",
       [](const TempFolder& tmp, const std::string& temp) {
         const std::string victim = tmp.make_folder("victim");
         ::chown(victim.c_str(), kSomeoneElse, kSomeoneElse);
         ::chmod(victim.c_str(), 0777);
         fs::create_symlink(victim, temp);
         return victim;
       }},
      {"temporary folder is such a link, and the cache folders are there already",
       [](const TempFolder& tmp, const std::string& temp) {
         // make_folder answers the deepest level, so victim is the TXT folder here and top is what
         // the link will point at. chown and chmod act on one folder each, hence the loop over the
         // levels.
         const std::string victim = tmp.make_folder("victim/Cache.tmp/CachMF/Other/TXT");
         const std::string top = tmp.at("victim");
         for (const std::string& level : {top, top + "/Cache.tmp", top + "/Cache.tmp/CachMF",
                                          top + "/Cache.tmp/CachMF/Other", victim}) {
           ::chown(level.c_str(), kSomeoneElse, kSomeoneElse);
           ::chmod(level.c_str(), 0777);
         }
         // With the whole chain in place nothing needs creating, so a check made just at creation
         // would miss this case. The count starts at 4 (Cache.tmp, CachMF, Other, TXT) and must
         // stay 4.
         fs::create_symlink(top, temp);
         return top;
       }},
      {"temporary folder belongs to another user",
       [](const TempFolder&, const std::string& temp) {
         fs::create_directory(temp);
         ::chown(temp.c_str(), kSomeoneElse, kSomeoneElse);
         ::chmod(temp.c_str(), 0777);
         // temp is a real folder this time, so its owner is what rules it out. The expected name
         // still lies in temp, but asking for a name must leave the count at 0.
         return temp;
       }},
      {"Cache.tmp planted as a link in a temporary folder others can write to",
       [](const TempFolder& tmp, const std::string& temp) {
         fs::create_directory(temp);
         ::chmod(temp.c_str(), 0777);
         const std::string victim = tmp.make_folder("victim");
         ::chown(victim.c_str(), kSomeoneElse, kSomeoneElse);
         // temp and the link itself belong to the user running the test, so looking at their owner
         // alone would not reveal that the path leads into someone else's folder.
         fs::create_symlink(victim, temp + "/Cache.tmp");
         return victim;
       }},
      {"Cache.tmp planted by another user in a temporary folder others can write to",
       [](const TempFolder&, const std::string& temp) {
         fs::create_directory(temp);
         ::chmod(temp.c_str(), 0777);
         const std::string planted = temp + "/Cache.tmp";
         fs::create_directory(planted);
         ::chown(planted.c_str(), kSomeoneElse, kSomeoneElse);
         ::chmod(planted.c_str(), 0777);
         return planted;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TempFolder tmp;
    const std::string shared = tmp.make_folder("shared");
    ::chmod(shared.c_str(), 01777);
    const std::string temp = shared + "/temp";
    const std::string untouched = c.prepare(tmp, temp);
    // Taken after prepare, so that the scene's own entries are part of the baseline.
    const std::size_t entries = entries_below(untouched);
    const testing::EnvironmentScope environment({{"XDG_CACHE_HOME", temp + "/"}});
    EXPECT_EQ(CacheNameFor("/docs/memo.txt", 0), temp + "/Cache.tmp_docs_memo.txt.emf");
    EXPECT_EQ(entries_below(untouched), entries);
  }
}

// The counterpart to the refusals: a sticky folder open to all above temp is no obstacle when temp
// is the user's own and private.
TEST(CacheOwner, OwnFolderInASharedOneIsUsedAndItsLevelsArePrivate) {
  const TempFolder tmp;
  const std::string shared = tmp.make_folder("shared");
  ::chmod(shared.c_str(), 01777);
  const std::string temp = shared + "/temp";
  fs::create_directory(temp);
  ::chmod(temp.c_str(), 0700);
  const testing::EnvironmentScope environment({{"XDG_CACHE_HOME", temp + "/"}});
  EXPECT_EQ(CacheNameFor("/docs/memo.txt", 0), temp + "/Cache.tmp/CachMF/Other/TXT/_docs_memo.txt.emf");
  for (const char* level : {"/Cache.tmp", "/Cache.tmp/CachMF", "/Cache.tmp/CachMF/Other", "/Cache.tmp/CachMF/Other/TXT"}) {
    struct stat st {};
    ASSERT_EQ(::lstat((temp + level).c_str(), &st), 0) << level;
    EXPECT_EQ(st.st_mode & 07777, 0700u) << level;
  }
}

// Run as "nobody", for whom a read-only folder of its own stops the
// creation (root may write anywhere).
ORVIK_CHILD_PROCESS(cache_name_in_read_only_temp) {
  const std::string temp = std::getenv("XDG_CACHE_HOME");
  // The exit code tells the parent which check failed: 1 for a wrong name, 2 for something left in
  // the folder.
  if (CacheNameFor("/docs/memo.txt", 0) != temp + "Cache.tmp_docs_memo.txt.emf") return 1;
  return fs::is_empty(temp) ? 0 : 2;
}

TEST(CacheOwner, ReadOnlyTemporaryFolderFallsBack) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the child as another user";
  const TempFolder tmp;
  // The child runs as another user and needs search permission here to reach the folders below.
  ASSERT_EQ(::chmod(tmp.path().c_str(), 0755), 0);
  const std::string programs = tmp.make_folder("programs");
  ASSERT_EQ(::chmod(programs.c_str(), 0777), 0);
  const std::string temp = tmp.make_folder("temp");
  ASSERT_EQ(::chown(temp.c_str(), kSomeoneElse, kSomeoneElse), 0);
  // Mode 0500 lets the owner list and enter the folder but not create in it. The child's user owns
  // it, so ownership is not what causes the fallback.
  ASSERT_EQ(::chmod(temp.c_str(), 0500), 0);
  const testing::EnvironmentScope environment({{"XDG_CACHE_HOME", temp + "/"}});
  EXPECT_EQ(testing::run_child_copy_unprivileged(programs, "cache-read-only", "cache_name_in_read_only_temp"), 0);
}

}  // namespace
}  // namespace orvik
