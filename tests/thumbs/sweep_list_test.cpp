/*
 * Checks a list of paths that are removed, or first copied elsewhere, when the list is destroyed.
 * Most tests therefore put the list in an inner block and look at the disk after it closes. The
 * copy and removal passes can also be run earlier by hand, and must then leave nothing behind for
 * the destructor to repeat. Files and folders are real ones in a temporary folder.
 */
#include "thumbs/sweep_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/separator.h"
#include "support/removal_table.h"
#include "support/temp_folder.h"

namespace orvik {
namespace {

using testing::TempFolder;

using testing::file_bytes;
using testing::present;

// Comparison is byte for byte: letter case and a trailing separator make entries different, and an
// empty string counts as an entry like the others.
TEST(SweepList, KeepFirstOccurrencesKeepsOrderAndCase) {
  const std::pair<FileList, FileList> cases[] = {
      {{}, {}},
      {{"a"}, {"a"}},
      {{"a", "b", "a", "c", "b", "a"}, {"a", "b", "c"}},
      {{"c", "b", "a", "c"}, {"c", "b", "a"}},
      {{"A", "a", "A"}, {"A", "a"}},
      {{"", "x", ""}, {"", "x"}},
      {{"t\\a", "t\\a\\", "t\\a"}, {"t\\a", "t\\a\\"}},
  };
  for (const auto& [in, out] : cases) {
    FileList list = in;
    keep_first_occurrences(list);
    EXPECT_EQ(list, out) << ::testing::PrintToString(in);
  }
}

TEST(SweepList, RemovesFilesAndEmptyFoldersWhateverTheOrder) {
  // After its name, a row gives the folders to make, the files to write, the entries to list,
  // those removed and those left. Making "a/b" makes "a" too, so a row that lists only b/c still
  // has b left over.
  testing::check_removal_table<SweepList>({
      {"child before parent", {"a/b"}, {}, {"a/b", "a"}, {"a/b", "a"}, {}},
      {"parent before child", {"a/b"}, {}, {"a", "a/b"}, {"a/b", "a"}, {}},
      {"three levels, parent first", {"a/b/c"}, {}, {"a", "a/b", "a/b/c"}, {"a/b/c", "a/b", "a"}, {}},
      {"three levels, middle first", {"a/b/c"}, {}, {"a/b", "a", "a/b/c"}, {"a/b/c", "a/b", "a"}, {}},
      {"a folder holding a file stays, with its ancestors",
       {"a/b"}, {"a/b/thumb.emf"}, {"a", "a/b"}, {}, {"a", "a/b", "a/b/thumb.emf"}},
      {"a listed file goes before its folder", {"a"}, {"a/f.txt"}, {"a", "a/f.txt"}, {"a/f.txt", "a"}, {}},
      {"a trailing separator is dropped", {"a"}, {}, {"a/"}, {"a"}, {}},
      {"even after a file name", {}, {"f.txt"}, {"f.txt/"}, {"f.txt"}, {}},
      {"the same folder many times", {"a/b"}, {}, {"a", "a", "a/b", "a"}, {"a/b", "a"}, {}},
      {"unlisted neighbours stay", {"a", "b/c"}, {"d.txt"}, {"a", "b/c"}, {"a", "b/c"}, {"b", "d.txt"}},
      {"missing entries are skipped", {"a"}, {}, {"none", "a", "none/x"}, {"a"}, {}},
  });
}

TEST(SweepList, AddAllTakesEntriesAsTheyAre) {
  TempFolder root;
  root.make_folder("a");
  const std::string file = root.write_file("f.txt");
  // A path that ends in a separator names a folder, so this names nothing.
  const std::string not_a_folder = root.write_file("g.txt");
  {
    SweepList list;
    // The empty entry must do no harm, which the last check on the root confirms. The folder is
    // removed in spite of its separator, while the same ending on g.txt keeps that file.
    EXPECT_TRUE(list.AddAll({"", root.at("a") + platform::kPathSeparator, file, not_a_folder + platform::kPathSeparator}));
  }
  EXPECT_FALSE(present(root.at("a")));
  EXPECT_FALSE(present(file));
  EXPECT_TRUE(present(not_a_folder));
  EXPECT_TRUE(present(root.path()));
}

TEST(SweepList, APassRunBeforeTheEndEmptiesTheList) {
  TempFolder root;
  const std::string file = root.write_file("f.txt");
  {
    SweepList list;
    list.Add(file);
    EXPECT_TRUE(list.RemovePending());
    EXPECT_FALSE(present(file));
    // The same name is written again after the pass. If the entry were still listed, the
    // destructor would remove this new file.
    root.write_file("f.txt");
  }
  EXPECT_TRUE(present(file));
}

struct MoveCase {
  const char* name;
  std::string destination;  // relative; "" for none
  // Writes "old" there first, so a copy has something to replace.
  bool destination_exists;
  bool source_kept;
  // The destination must hold the source's bytes afterwards.
  bool copied;
};

TEST(SweepList, AddMoveCopiesBeforeRemoving) {
  const MoveCase cases[] = {
      {"copy succeeds", "out/moved.txt", false, false, true},
      {"copy replaces a file", "out/moved.txt", true, false, true},
      {"destination folder missing", "absent/moved.txt", false, true, false},
      {"onto itself", "src.txt", true, true, false},
      {"no destination", "", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder root;
    root.make_folder("out");
    const std::string source = root.write_file("src.txt", "source bytes");
    // Kept empty instead of being joined to the root, so that AddMove sees no destination and the
    // source is simply removed.
    const std::string destination = c.destination.empty() ? std::string() : root.at(c.destination);
    // When the destination is the source itself, writing "old" would destroy the bytes that the
    // test later expects to find.
    if (c.destination_exists && destination != source) root.write_file(c.destination, "old");
    {
      SweepList list;
      // The answer is true even for moves that fail later, since the copy is tried only when the
      // list is swept.
      EXPECT_TRUE(list.AddMove(source, destination));
    }
    EXPECT_EQ(present(source), c.source_kept);
    if (c.source_kept) {
      EXPECT_EQ(file_bytes(source), "source bytes");
    }
    if (c.copied) {
      EXPECT_EQ(file_bytes(destination), "source bytes");
    }
  }
}

// A plain entry comes before the two moves, so a destination matched to the wrong entry would
// show: moved.txt would not arrive, or kept.txt would be lost though its copy failed.
TEST(SweepList, MoveDestinationsStayWithTheirEntries) {
  TempFolder root;
  root.make_folder("out");
  const std::string plain = root.write_file("plain.txt", "plain");
  const std::string moved = root.write_file("moved.txt", "moved");
  const std::string kept = root.write_file("kept.txt", "kept");
  {
    SweepList list;
    list.Add(plain);
    list.AddMove(moved, root.at("out/moved.txt"));
    list.AddMove(kept, root.at("absent/kept.txt"));
  }
  EXPECT_FALSE(present(plain));
  EXPECT_FALSE(present(moved));
  EXPECT_EQ(file_bytes(root.at("out/moved.txt")), "moved");
  EXPECT_EQ(file_bytes(kept), "kept");
}

// A source that cannot be copied (a folder, which the removal pass would
// otherwise take as an empty one) stays, and so does the file at its
// destination.
TEST(SweepList, AFailedCopyKeepsTheSourceAndTheOldDestination) {
  TempFolder root;
  const std::string source = root.make_folder("empty");
  const std::string destination = root.write_file("out/moved.txt", "old");
  {
    SweepList list;
    list.AddMove(source, destination);
  }
  EXPECT_TRUE(present(source));
  EXPECT_EQ(file_bytes(destination), "old");
}

// A copy pass forgets the destinations it handled: a later pass, or an
// entry added after it at the same index, copies nothing.
TEST(SweepList, ACopyPassForgetsItsDestinations) {
  struct Case {
    const char* name;
    bool remove_between;  // run the removal pass before the next entry
    const char* later_entry;  // added after the first copy; "" for none
  } const cases[] = {
      {"the copy pass run again", false, ""},
      {"a plain entry at the copied one's index", true, "later.txt"},
  };
  // In the first case the destructor runs over an entry whose copy is already done. In the second,
  // the removal pass has emptied the list, so later.txt takes index 0, which src.txt had; a
  // destination still held for that index would receive "later".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder root;
    root.make_folder("out");
    const std::string source = root.write_file("src.txt", "first");
    const std::string destination = root.at("out/moved.txt");
    {
      SweepList list;
      list.AddMove(source, destination);
      EXPECT_TRUE(list.CopyPending());
      EXPECT_EQ(file_bytes(destination), "first");
      if (c.remove_between) {
        EXPECT_TRUE(list.RemovePending());
      }
      // Different bytes make a repeated copy visible, as the destination must still read "first".
      root.write_file("src.txt", "second");
      if (*c.later_entry != '\0') list.Add(root.write_file(c.later_entry, "later"));
    }
    EXPECT_EQ(file_bytes(destination), "first");
  }
}

}  // namespace
}  // namespace orvik
