/*
 * Checks FolderIsEmpty and CopyIntoFolder on real files and folders made in a temporary one.
 */
#include "tree/folder_operations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/separator.h"
#include "support/file_checks.h"
#include "support/temp_folder.h"

namespace orvik {
namespace {

using testing::TempFolder;

// A subfolder counts as content just as a file does. For a path that is no folder, its parent is
// judged: empty/none.txt is true because `empty` holds nothing.
TEST(FolderIsEmpty, LooksAtTheFolderOrTheFolderHoldingThePath) {
  TempFolder root;
  root.make_folder("empty");
  root.write_file("with_file/f.txt");
  root.make_folder("with_folder/inner");
  root.write_file("only/self.txt");
  const std::pair<std::string, bool> cases[] = {
      {"empty", true},
      {"empty/", true},
      {"with_file", false},
      {"with_folder", false},
      {"with_folder/inner", true},
      // A path that is not a folder stands for the folder holding it.
      {"only/self.txt", false},
      {"empty/none.txt", true},
      {"with_file/none.txt", false},
      // Nothing to list.
      {"none/none.txt", true},
  };
  for (const auto& [relative, empty] : cases) {
    std::string path = root.at(relative);
    // The separator is put on here so that the case tests a path ending in the platform's own.
    if (relative.back() == '/') path += platform::kPathSeparator;
    EXPECT_EQ(FolderIsEmpty(path), empty) << relative;
  }
}

// The three failing cases are a missing source, a destination below a file, where no folder can be
// made, and a destination that is itself a folder.
TEST(CopyIntoFolder, MakesTheFolderAndReplacesAFile) {
  TempFolder root;
  const std::string source = root.write_file("src.txt", "new");
  root.write_file("old/copy.txt", "old");
  root.write_file("blocker.txt");
  struct Case {
    std::string source;
    std::string destination;
    bool copied;
  } const cases[] = {
      {source, "old/copy.txt", true},
      {source, "made/for/it/copy.txt", true},
      {root.at("none.txt"), "none/copy.txt", false},
      {source, "blocker.txt/copy.txt", false},
      {source, "old", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.destination);
    const std::string destination = root.at(c.destination);
    EXPECT_EQ(CopyIntoFolder(c.source, destination), c.copied);
    if (c.copied) {
      EXPECT_EQ(testing::file_bytes(destination), "new");
    }
  }
  // A copy that fails for want of a source must not leave an empty folder behind.
  EXPECT_FALSE(std::filesystem::exists(root.at("none")));
}

}  // namespace
}  // namespace orvik
