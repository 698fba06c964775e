// Items the user may see but not read (mode 000, owned by someone else):
// rendered by a user who is not root, since root reads everything. The
// suite runs as root, so a child process becomes another user and renders;
// it must end, with the item's icon or no picture, and write nothing but
// the thumbnail.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "platform/emf/emf_records.h"
#include "platform/posix/other_user_safety.h"
#include "support/child_process.h"
#include "support/temp_folder.h"
#include "thumbs/render_thumbnail.h"
#include "thumbs/thumbnail_checks.h"

namespace orvik {
namespace {

namespace emf = platform::emf;

// Arguments: item, thumbnail, cache home. Exits 0 when a thumbnail was
// rendered, 1 when none was.
ORVIK_CHILD_PROCESS(render_as_it_is) {
  const std::vector<std::string>& args = testing::child_arguments();
  if (args.size() != 3) return 2;
  ::setenv("XDG_CACHE_HOME", args[2].c_str(), 1);
  return RenderThumbnail(args[0], args[1]) ? 0 : 1;
}

std::set<std::string> everything_below(const std::string& folder) {
  std::set<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    found.insert(std::filesystem::relative(entry.path(), folder).string());
  return found;
}

TEST(UnreadableItem, GetsItsIconWithoutReadingOrWritingAnythingElse) {
  if (!testing::can_switch_users()) GTEST_SKIP() << "needs root to render as another user";
  const testing::TempFolder folder;
  ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
  const std::string work = folder.make_folder("work");
  ASSERT_TRUE(testing::give_to(work, testing::kVictim, 0700));
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();

  struct Case {
    const char* name;
    std::string content;  // empty: a folder
  } const cases[] = {
      {"photo.png", testing::quadrant_bmp(64, 32)},  // a BMP named .png: only its bytes tell
      {"scan.bmp", testing::quadrant_bmp(900, 600)},
      {"notes.txt", "plain words\n"},
      {"locked", ""},
  };
  for (const Case& c : cases) {
    // Root's item, readable by nobody else.
    const std::string item = c.content.empty() ? folder.make_folder(c.name) : folder.write_file(c.name, c.content);
    ASSERT_EQ(::chmod(item.c_str(), 0), 0) << c.name;
    const std::string thumb = work + "/" + c.name + ".emf";
    const std::string cache = work + "/cache";
    const std::optional<int> exit = testing::run_as(
        testing::kVictim,
        [&] {
          const char* argv[] = {self.c_str(),  "--orvik-child", "render_as_it_is", item.c_str(), thumb.c_str(),
                                cache.c_str(), nullptr};
          ::execv(self.c_str(), const_cast<char* const*>(argv));
          return 98;
        },
        std::chrono::seconds(20));
    ASSERT_TRUE(exit) << c.name << ": the child hung or died";
    ASSERT_EQ(*exit, 0) << c.name;
    // The theme's icon for the name, cut out of its ground.
    const std::vector<std::uint32_t> types = testing::record_types(testing::metafile_bytes(thumb));
    EXPECT_EQ(testing::count_of(types, emf::kSelectClipPath), 1u) << c.name;
    EXPECT_EQ(testing::count_of(types, emf::kStretchDIBits), 1u) << c.name;
    // Nothing of the picture went into the shared cache, nothing else was left.
    const std::set<std::string> written = everything_below(work);
    for (const std::string& path : written)
      EXPECT_TRUE(path.ends_with(".emf") || path == "cache" || path.rfind("cache/", 0) == 0) << c.name << ": " << path;
    EXPECT_FALSE(written.count("cache/thumbnails/large")) << c.name;
    ::chmod(item.c_str(), 0700);  // so the folder can be cleaned up
  }
}

}  // namespace
}  // namespace orvik
