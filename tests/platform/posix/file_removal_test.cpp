// Deferred removal never goes through a symbolic link: a link at a listed
// place is removed as a link, and nothing is reached through a linked folder.
#include "platform/file_removal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_copy.h"
#include "support/temp_folder.h"
#include "thumbs/sweep_list.h"

namespace orvik {
namespace {

namespace fs = std::filesystem;
using platform::EntryKind;
using testing::TempFolder;

bool present(const std::string& path) { return fs::exists(fs::symlink_status(path)); }

// A link "linked" standing where a registered folder was, pointing at the
// empty folder "outside" and its empty child "b"; a link to a file and one
// to nothing.
void build_scene(const TempFolder& root) {
  root.make_folder("outside/b");
  root.write_file("target.txt", "target");
  fs::create_directory_symlink(root.at("outside"), root.at("linked"));
  fs::create_symlink(root.at("target.txt"), root.at("file_link"));
  fs::create_symlink(root.at("nowhere"), root.at("dangling"));
}

class LinkedFolder : public ::testing::Test {
 protected:
  LinkedFolder() { build_scene(root); }
  TempFolder root;
};

TEST_F(LinkedFolder, KindsAreTheEntriesOwn) {
  const std::pair<std::string, EntryKind> cases[] = {
      {"linked", EntryKind::link},
      {"linked/", EntryKind::link},
      {"file_link", EntryKind::link},
      {"dangling", EntryKind::link},
      {"outside", EntryKind::folder},
      {"target.txt", EntryKind::file},
      {"nowhere", EntryKind::missing},
      // Through the link there is nothing.
      {"linked/b", EntryKind::missing},
  };
  for (const auto& [relative, kind] : cases) {
    EXPECT_EQ(platform::entry_kind(root.at(relative)), kind) << relative;
  }
  EXPECT_EQ(platform::entry_kind(root.path() + "/outside//b//"), EntryKind::folder);
}

TEST_F(LinkedFolder, RemovalNeverGoesThroughTheLink) {
  EXPECT_FALSE(platform::remove_empty_folder(root.at("linked")));
  EXPECT_FALSE(platform::remove_empty_folder(root.at("linked/b")));
  EXPECT_FALSE(platform::remove_file(root.at("linked/b")));
  EXPECT_FALSE(platform::remove_file(root.at("outside")));
  EXPECT_TRUE(present(root.at("outside/b")));
  EXPECT_TRUE(platform::remove_file(root.at("file_link")));
  EXPECT_TRUE(present(root.at("target.txt")));
  EXPECT_TRUE(platform::remove_file(root.at("linked")));
  EXPECT_TRUE(present(root.at("outside/b")));
}

TEST_F(LinkedFolder, CopyNeverWritesThroughALinkedDestination) {
  const std::string source = root.write_file("source.txt", "new");
  EXPECT_FALSE(platform::copy_file(source, root.at("file_link")));
  EXPECT_TRUE(platform::copy_file(source, root.at("fresh.txt")));
  EXPECT_EQ(platform::entry_kind(root.at("fresh.txt")), EntryKind::file);
  EXPECT_FALSE(platform::copy_file(source, source));
}

// The sweep list with a link in place of registered folders, registered in
// both orders: the links go as links, the folders they point at stay.
TEST(SweepListLinks, LinksGoAsLinksInEitherOrder) {
  const std::vector<std::vector<std::string>> orders = {
      {"linked", "linked/b", "file_link", "dangling"},
      {"linked/b", "linked", "dangling", "file_link"},
  };
  for (const auto& order : orders) {
    SCOPED_TRACE(order.front());
    TempFolder scene;
    build_scene(scene);
    {
      SweepList list;
      for (const auto& entry : order) list.Add(scene.at(entry));
    }
    EXPECT_FALSE(present(scene.at("linked")));
    EXPECT_FALSE(present(scene.at("file_link")));
    EXPECT_FALSE(present(scene.at("dangling")));
    EXPECT_TRUE(present(scene.at("outside/b")));
    EXPECT_TRUE(present(scene.at("target.txt")));
  }
}

}  // namespace
}  // namespace orvik
