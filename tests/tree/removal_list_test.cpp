/*
 * Schedules files and folders in a RemovalList and looks at the disk after the list has gone. The
 * end of the list does the work: it copies the entries that have a destination and removes what
 * was scheduled, contents before their folders. That is why the tests put the list in a block of
 * its own and check after the closing brace. CopyPending and RemovePending run the two steps
 * early.
 */
#include "tree/removal_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/removal_table.h"
#include "support/temp_folder.h"

namespace orvik {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

using testing::file_bytes;
using testing::present;

// Each row gives the folders and files to make, the entries in the order they are added, the paths
// expected to go in the order of their removal, and what is left. A folder goes only if it is
// empty when its turn comes: with a/f.txt listed and a/keep.txt not, `a` stays. Doubled entries
// are dealt with once, with or without a separator at the end.
TEST(RemovalList, RemovesContentsBeforeTheirFolderWhateverTheOrder) {
  testing::check_removal_table<RemovalList>({
      {"folder added first", {"a"}, {"a/f.txt"}, {"a", "a/f.txt"}, {"a/f.txt", "a"}, {}},
      {"file added first", {"a"}, {"a/f.txt"}, {"a/f.txt", "a"}, {"a/f.txt", "a"}, {}},
      {"three levels, top first",
       {"a/b/c"},
       {"a/b/c/f.txt"},
       {"a", "a/b/c", "a/b", "a/b/c/f.txt"},
       {"a/b/c/f.txt", "a/b/c", "a/b", "a"},
       {}},
      {"an unlisted file keeps its folder",
       {"a"},
       {"a/f.txt", "a/keep.txt"},
       {"a/f.txt", "a"},
       {"a/f.txt"},
       {"a", "a/keep.txt"}},
      {"an unlisted folder keeps its parent", {"a/b"}, {}, {"a"}, {}, {"a/b"}},
      {"the same file twice", {}, {"f.txt"}, {"f.txt", "f.txt"}, {"f.txt"}, {}},
      {"the same folder three times", {"a"}, {}, {"a", "a", "a"}, {"a"}, {}},
      {"a folder with a trailing separator", {"a"}, {}, {"a/"}, {"a"}, {}},
      {"with and without the separator", {"a"}, {"a/f.txt"}, {"a/", "a/f.txt", "a"}, {"a/f.txt", "a"}, {}},
      {"the other separator at the end", {"a"}, {}, {"a|"}, {"a"}, {}},
      {"a file named with a separator after it", {}, {"f.txt"}, {"f.txt/"}, {"f.txt"}, {}},
      {"missing and empty entries are skipped", {"a"}, {}, {"none", "", "a", "none/x"}, {"a"}, {}},
      {"neighbours stay", {"a", "b"}, {"c.txt", "b/d.txt"}, {"a", "b/d.txt"}, {"a", "b/d.txt"}, {"b", "c.txt"}},
  });
}

TEST(RemovalList, EveryWayOfAddingSchedules) {
  TempFolder root;
  const std::string by_string = root.write_file("string.txt");
  const std::string by_pointer = root.write_file("pointer.txt");
  const std::string first = root.write_file("all/one.txt");
  const std::string second = root.write_file("all/two.txt");
  const std::string unlisted = root.write_file("unlisted.txt");
  {
    RemovalList list;
    EXPECT_TRUE(list.Add(by_string));
    EXPECT_TRUE(list.Add(by_pointer.c_str()));
    // A null pointer is accepted and answered with true like the others.
    EXPECT_TRUE(list.Add(static_cast<const char*>(nullptr)));
    // The folder stands between its two files; it can still go, since both are removed before it.
    EXPECT_TRUE(list.AddAll({first, root.at("all"), second}));
  }
  for (const auto& path : {by_string, by_pointer, first, second, root.at("all")}) EXPECT_FALSE(present(path)) << path;
  EXPECT_TRUE(present(unlisted));
}

TEST(RemovalList, AnEmptyListChangesNothing) {
  TempFolder root;
  root.write_file("a/f.txt");
  { RemovalList list; }
  EXPECT_TRUE(present(root.at("a/f.txt")));
}

struct MoveCase {
  const char* name;
  std::string destination;  // relative to the folder; "" for none
  std::string old_content;  // of a file standing at the destination; "" for none
  // The source stays when a copy was asked for and failed, so that its bytes are not lost.
  bool source_kept;
  bool copied;
};

// AddMove answers true even in the cases whose copy fails, so its answer does not tell whether the
// file was moved. Without a destination the entry is a plain removal: the source goes although
// nothing was copied.
TEST(RemovalList, AddMoveCopiesBeforeRemoving) {
  const MoveCase cases[] = {
      {"into an existing folder", "out/moved.txt", "", false, true},
      {"replacing a file", "out/moved.txt", "old", false, true},
      {"into folders that are made for it", "new/deeper/moved.txt", "", false, true},
      {"below a file, where no folder can be made", "blocker.txt/moved.txt", "", true, false},
      {"onto a folder", "out", "", true, false},
      {"onto itself", "src.txt", "", true, false},
      {"without a destination", "", "", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder root;
    root.make_folder("out");
    root.write_file("blocker.txt", "blocker");
    const std::string source = root.write_file("src.txt", "source bytes");
    // An empty destination is passed on as "" and not turned into a path below the root.
    const std::string destination = c.destination.empty() ? std::string() : root.at(c.destination);
    if (!c.old_content.empty()) root.write_file(c.destination, c.old_content);
    {
      RemovalList list;
      EXPECT_TRUE(list.AddMove(source.c_str(), destination.c_str()));
    }
    EXPECT_EQ(present(source), c.source_kept);
    if (c.source_kept) {
      // For the file moved onto itself, this shows that the attempt did not empty it.
      EXPECT_EQ(file_bytes(source), "source bytes");
    }
    if (c.copied) {
      EXPECT_EQ(file_bytes(destination), "source bytes");
    }
    EXPECT_EQ(file_bytes(root.at("blocker.txt")), "blocker");
  }
}

// Entries with and without a destination are mixed, and one copy fails in between, to show that no
// destination slips to a neighbouring entry.
TEST(RemovalList, DestinationsStayWithTheirEntries) {
  TempFolder root;
  const std::string plain = root.write_file("plain.txt", "plain");
  const std::string moved = root.write_file("moved.txt", "moved");
  const std::string failed = root.write_file("failed.txt", "failed");
  const std::string later = root.write_file("later.txt", "later");
  root.write_file("blocker.txt");
  {
    RemovalList list;
    list.Add(plain);
    list.AddMove(moved.c_str(), root.at("out/moved.txt").c_str());
    list.AddMove(failed.c_str(), root.at("blocker.txt/failed.txt").c_str());
    list.Add(later);
  }
  EXPECT_FALSE(present(plain));
  EXPECT_FALSE(present(moved));
  EXPECT_EQ(file_bytes(root.at("out/moved.txt")), "moved");
  EXPECT_EQ(file_bytes(failed), "failed");
  EXPECT_FALSE(present(later));
  // `later` has no destination, so it must not turn up beside the moved file.
  EXPECT_FALSE(present(root.at("out/later.txt")));
}

TEST(RemovalList, AMissingSourceIsNeitherCopiedNorGivenAFolder) {
  TempFolder root;
  {
    RemovalList list;
    list.AddMove(root.at("none.txt").c_str(), root.at("out/none.txt").c_str());
  }
  // The folder for the copy is not made when there is nothing to copy.
  EXPECT_FALSE(present(root.at("out")));
}

TEST(RemovalList, PassesRunEarlyForgetWhatTheyDid) {
  TempFolder root;
  const std::string source = root.write_file("src.txt", "first");
  const std::string destination = root.at("out/copy.txt");
  {
    RemovalList list;
    list.AddMove(source.c_str(), destination.c_str());
    EXPECT_TRUE(list.CopyPending());
    EXPECT_EQ(file_bytes(destination), "first");
    // CopyPending leaves the source alone; removing it is RemovePending's part.
    EXPECT_TRUE(present(source));
    // The destinations are gone: the end copies nothing again.
    fs::remove(destination);
    EXPECT_TRUE(list.RemovePending());
    EXPECT_FALSE(present(source));
    // And so are the paths: a file made again afterwards stays.
    root.write_file("src.txt", "second");
  }
  EXPECT_FALSE(present(destination));
  EXPECT_EQ(file_bytes(source), "second");
}

}  // namespace
}  // namespace orvik
