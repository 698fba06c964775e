// A deferred move's copy is whole or nothing: it goes through no link, and
// a copy that cannot be made leaves every entry as it was.
#include "platform/file_copy.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "support/file_checks.h"
#include "support/temp_folder.h"

namespace orvik {
namespace {

namespace fs = std::filesystem;
using testing::file_bytes;
using testing::TempFolder;

// Every entry below the folder as itself: a link by its target, a file by
// its bytes and mode.
std::map<std::string, std::string> snapshot(const TempFolder& root) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(root.path())) {
    const std::string name = fs::relative(entry.path(), root.path()).string();
    const fs::file_status status = entry.symlink_status();
    if (fs::is_symlink(status)) {
      entries[name] = "link to " + fs::read_symlink(entry.path()).string();
    } else if (fs::is_regular_file(status)) {
      entries[name] = "file " + std::to_string(static_cast<int>(status.permissions())) + " " +
                      file_bytes(entry.path().string());
    } else {
      entries[name] = fs::is_directory(status) ? "folder" : "other";
    }
  }
  return entries;
}

// Sources and destinations of every kind, side by side.
void build_copy_scene(const TempFolder& root) {
  root.write_file("src.txt", "new");
  fs::permissions(root.at("src.txt"), fs::perms(0755));
  root.write_file("old.txt", "old");
  root.write_file("target.txt", "target");
  root.write_file("keep.txt", "kept");
  fs::create_hard_link(root.at("keep.txt"), root.at("hard.txt"));
  root.make_folder("folder");
  root.make_folder("outside");
  fs::create_symlink(root.at("src.txt"), root.at("src_link"));
  fs::create_symlink(root.at("target.txt"), root.at("old_link"));
  fs::create_symlink(root.at("nowhere.txt"), root.at("dangling"));
  fs::create_directory_symlink(root.at("outside"), root.at("linked_dir"));
  ASSERT_EQ(::mkfifo(root.at("fifo").c_str(), 0600), 0);
}

TEST(FileCopy, ReplacesTheDestinationWithAFileOfTheUsersAlone) {
  const char* const destinations[] = {"fresh.txt", "old.txt", "hard.txt", "folder/inside.txt"};
  for (const char* destination : destinations) {
    SCOPED_TRACE(destination);
    TempFolder root;
    build_copy_scene(root);
    std::map<std::string, std::string> expected = snapshot(root);
    EXPECT_TRUE(platform::copy_file(root.at("src.txt"), root.at(destination)));
    // Only the destination changed: no name left over beside it, the hard
    // link's other name kept its bytes.
    expected[destination] = "file " + std::to_string(0600) + " new";
    EXPECT_EQ(snapshot(root), expected);
  }
}

TEST(FileCopy, RefusesWhatIsNoPlainFileAndLeavesEverythingAsItWas) {
  // Reading a process's memory at offset 0 fails: a source that opens as a
  // regular file and breaks off while it is copied.
  const std::string unreadable = "/proc/" + std::to_string(::getpid()) + "/mem";
  struct Case {
    const char* name;
    std::string source;  // relative to the scene unless absolute
    const char* destination;
  } const cases[] = {
      {"link at the source", "src_link", "fresh.txt"},
      {"FIFO at the source", "fifo", "fresh.txt"},
      {"folder at the source", "folder", "fresh.txt"},
      {"missing source", "none.txt", "fresh.txt"},
      {"source through a linked folder", "linked_dir/../src.txt", "fresh.txt"},
      {"link at the destination", "src.txt", "old_link"},
      {"dangling link at the destination", "src.txt", "dangling"},
      {"folder at the destination", "src.txt", "folder"},
      {"destination folder missing", "src.txt", "absent/fresh.txt"},
      {"destination through a linked folder", "src.txt", "linked_dir/fresh.txt"},
      {"onto itself", "src.txt", "src.txt"},
      {"reading fails", unreadable, "old.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder root;
    build_copy_scene(root);
    const std::map<std::string, std::string> before = snapshot(root);
    const std::string source = c.source.front() == '/' ? c.source : root.at(c.source);
    EXPECT_FALSE(platform::copy_file(source, root.at(c.destination)));
    EXPECT_EQ(snapshot(root), before);
  }
}

}  // namespace
}  // namespace orvik
