// Which metafile stands for an item: the cached one, one beside the item,
// or the cache name; for a missing item a name in today's working folder.
#include "thumbs/thumb_path.h"

#include <gtest/gtest.h>

#include "files/work_folders.h"
#include "support/native_files.h"
#include "thumbs/cache_name.h"
#include "thumbs/cache_root.h"

namespace orvik {
namespace {

using testing::CacheRoot;

const std::string S(1, platform::kPathSeparator);

class ThumbPath : public ::testing::Test {
 protected:
  // The item exists before each test but no thumbnail does, so every metafile a test finds is one
  // it wrote itself.
  ThumbPath() { item = root.folder().write_file("items/a.txt"); }

  std::string beside(const std::string& name) const { return root.folder().at("items/" + name); }
  static bool write(const std::string& path) { return testing::write_native_file(path, "emf"); }

  CacheRoot root;
  std::string item;
};

// Writes the candidates from weakest to strongest and leaves each in place, so every new answer
// shows that the later file outranks those already there. Written the other way round, the cached
// file would hide the rest.
TEST_F(ThumbPath, CachedThenDottedThenSibling) {
  const std::string cached = CacheNameFor(item, 0);
  const std::string dotted = beside("a.txt.emf");
  const std::string sibling = beside("a.emf");
  EXPECT_EQ(ThumbPathFor(item), cached) << "none exists yet";
  ASSERT_TRUE(write(sibling));
  EXPECT_EQ(ThumbPathFor(item), sibling);
  ASSERT_TRUE(write(dotted));
  EXPECT_EQ(ThumbPathFor(item), dotted);
  ASSERT_TRUE(write(cached));
  EXPECT_EQ(ThumbPathFor(item), cached);
}

TEST_F(ThumbPath, MetafileItemAnswersItself) {
  const std::string picture = root.folder().write_file("items/pic.emf");
  EXPECT_EQ(ThumbPathFor(picture), picture);
}

TEST_F(ThumbPath, FolderItemEndingInASeparator) {
  // The path keeps its trailing separator, so appending ".emf" names a file inside the folder,
  // sub/.emf, and not sub.emf beside it.
  const std::string folder = root.folder().make_folder("items/sub") + S;
  EXPECT_EQ(ThumbPathFor(folder), CacheNameFor(folder, 0));
  ASSERT_TRUE(write(folder + ".emf"));
  EXPECT_EQ(ThumbPathFor(folder), folder + ".emf");
}

TEST_F(ThumbPath, MissingItemsAnswerTheDatedWorkingFolder) {
  const std::string dated = dated_folder();
  // The expected paths below are built by plain joining, which holds only if the dated folder ends
  // in a separator.
  ASSERT_EQ(dated.back(), platform::kPathSeparator);
  const struct {
    std::string path;
    std::string name;
  } cases[] = {
      {beside("gone/report.doc"), "report.emf"},
      {root.folder().at("elsewhere/report.txt"), "report.emf"},
      {"X:\\gone\\archive.tar.gz", "archive.tar.emf"},
      {beside("gone/"), ".emf"},
      {"", ".emf"},
  };
  // Just the last extension gives way: archive.tar.gz becomes archive.tar.emf. A path with no file
  // name, "gone/" or "", leaves the bare ".emf".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(ThumbPathFor(c.path), dated + c.name);
  }
}

}  // namespace
}  // namespace orvik
