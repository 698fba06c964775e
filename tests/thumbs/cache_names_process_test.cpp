// The cache naming over a folder of real files, in a process of its own:
// the folders the names need exist while it runs, and after its normal end
// only those that hold a thumbnail remain.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <sstream>
#include <thread>

#include "support/child_program.h"
#include "support/file_checks.h"
#include "support/native_files.h"
#include "thumbs/cache_root.h"

namespace orvik {
namespace {

using testing::CacheRoot;

const std::string S(1, platform::kPathSeparator);

// The file-name form of a plain path: the only bytes these paths hold that
// a file name may not are separators, the drive colon and spaces.
std::string flat(const std::string& path) {
  std::string flat = path;
  for (char& c : flat) {
    if (c == '/' || c == '\\' || c == ':' || c == ' ') c = '_';
  }
  return flat;
}

bool wait_for(const std::string& path) {
  for (int i = 0; i < 3000; ++i) {
    if (testing::present(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

std::map<std::string, std::string> read_lines(const std::string& path) {
  std::map<std::string, std::string> answers;
  std::istringstream in(testing::file_bytes(path));
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t tab = line.find('\t');
    if (tab != std::string::npos) answers[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return answers;
}

// The child naming the entries of `items`: started at construction, its
// answers read once it has written them; it ends normally on finish().
class NamingChild {
 public:
  NamingChild(const CacheRoot& root, const std::string& items)
      : lines_(root.folder().at("answers.txt")),
        go_(root.folder().at("go")),
        process_(testing::sibling_program("cache_names_child"), {items, lines_, go_}) {}

  // Empty when the child did not start or wrote nothing within a minute.
  std::map<std::string, std::string> answers() {
    if (!process_.started() || !wait_for(lines_)) return {};
    return read_lines(lines_);
  }
  int finish() { return testing::write_native_file(go_, "go") ? process_.wait() : -1; }

 private:
  std::string lines_;
  std::string go_;
  testing::ChildProcess process_;
};

TEST(CacheNamesProcess, FoldersWhileRunningAndOnlyThoseWithThumbnailsAfter) {
  const CacheRoot root("temp");
  ASSERT_TRUE(testing::make_native_folder(root.temp()));
  const std::string items = root.folder().make_folder("items") + S;
  const char* pictures[] = {"bmp", "tga", "ajp", "prw", "jpg", "pcx", "ppm",
                            "pgm", "pbm", "png", "tif", "epx", "epp", "itx"};
  // Each item and the name it is to get below Cache.tmp/CachMF ("" for an
  // item that answers itself).
  std::map<std::string, std::string> expected;
  for (const char* ext : pictures) {
    const std::string name = std::string("p.") + ext;
    root.folder().write_file("items/" + name);
    std::string upper = ext;
    for (char& c : upper) c = static_cast<char>(c - 'a' + 'A');
    expected[items + name] = "DIB/" + upper + "/00256/" + flat(items) + name + ".emf";
  }
  const std::string japanese = testing::ansi_from_utf8("表示.txt");
  const std::string long_name = std::string(120, 'l') + ".txt";
  for (const std::string& name : {std::string("x.gif"), std::string("y.emf"), std::string("z.wmf"),
                                  std::string("t.txt"), std::string("noext"), japanese, long_name}) {
    ASSERT_TRUE(testing::write_native_file(items + name, "item"));
  }
  root.folder().make_folder("items/sub");
  expected[items + "x.gif"] = "Other/GIF/" + flat(items) + "x.gif.emf";
  expected[items + "y.emf"] = "";
  expected[items + "z.wmf"] = "_MF/WMF/" + flat(items) + "z.wmf";
  expected[items + "t.txt"] = "Other/TXT/" + flat(items) + "t.txt.emf";
  expected[items + "noext"] = "Other/" + flat(items) + "noext.emf";
  expected[items + japanese] = "Other/TXT/" + flat(items) + japanese + ".emf";
  expected[items + long_name] = "Other/TXT/" + long_name + ".emf";
  expected[items + "sub" + S] = "Other/" + flat(items) + "sub_.emf";

  NamingChild child(root, items);
  const std::map<std::string, std::string> answers = child.answers();
  EXPECT_EQ(answers.size(), expected.size());
  for (const auto& [item, below] : expected) {
    SCOPED_TRACE(item);
    const auto it = answers.find(item);
    ASSERT_NE(it, answers.end());
    EXPECT_EQ(it->second, below.empty() ? item : root.cached(below));
  }
  const char* needed[] = {"DIB/BMP/00256", "DIB/ITX/00256", "DIB/00256", "_MF/EMF", "_MF/WMF", "Other/GIF", "Other/TXT"};
  for (const char* folder : needed) EXPECT_TRUE(testing::present(root.cached(folder))) << folder;

  // Thumbnails of two items are written while it runs.
  ASSERT_TRUE(testing::write_native_file(root.cached(expected[items + "t.txt"]), "emf"));
  ASSERT_TRUE(testing::write_native_file(root.cached(expected[items + "p.bmp"]), "emf"));
  EXPECT_EQ(child.finish(), 0);

  for (const char* kept : {"DIB/BMP/00256", "DIB/BMP", "Other/TXT", "Other", "DIB", "_MF", ""}) {
    EXPECT_TRUE(testing::present(root.cached(kept))) << "kept: " << kept;
  }
  for (const char* gone : {"DIB/PNG/00256", "DIB/PNG", "DIB/ITX", "DIB/00256", "_MF/EMF", "_MF/WMF", "Other/GIF"}) {
    EXPECT_FALSE(testing::present(root.cached(gone))) << "gone: " << gone;
  }
}

// With "Cache.tmp" in the way, names land directly in the temporary folder;
// a thumbnail written there stays after the end, and so does the folder.
TEST(CacheNamesProcess, FallbackThumbnailsStayAfterTheEnd) {
  const CacheRoot root("temp");
  ASSERT_TRUE(testing::make_native_folder(root.temp()));
  ASSERT_TRUE(testing::write_native_file(root.at("Cache.tmp"), "in the way"));
  const std::string items = root.folder().make_folder("items") + S;
  ASSERT_TRUE(testing::write_native_file(items + "t.txt", "item"));
  ASSERT_TRUE(testing::write_native_file(items + "p.png", "item"));

  NamingChild child(root, items);
  const std::map<std::string, std::string> answers = child.answers();
  ASSERT_EQ(answers.size(), 2u);
  for (const char* name : {"t.txt", "p.png"}) {
    const std::string thumbnail = root.at("Cache.tmp" + flat(items) + name + ".emf");
    EXPECT_EQ(answers.at(items + name), thumbnail);
    ASSERT_TRUE(testing::write_native_file(thumbnail, "emf"));
  }
  EXPECT_EQ(child.finish(), 0);
  for (const char* name : {"t.txt", "p.png"}) {
    EXPECT_TRUE(testing::present(root.at("Cache.tmp" + flat(items) + name + ".emf"))) << name;
  }
}

}  // namespace
}  // namespace orvik
