// A render killed at any moment leaves at the cache name either nothing or
// a whole metafile, and at most its one partial file, which the next render
// of the same target replaces.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <thread>

#include "platform/emf/emf_records.h"
#include "platform/emf/file_reader.h"
#include "support/child_process.h"
#include "support/child_program.h"
#include "support/temp_folder.h"
#include "thumbs/render_thumbnail.h"
#include "thumbs/thumbnail_checks.h"

namespace orvik {
namespace {

// Renders the item again and again, each time from the picture itself.
ORVIK_CHILD_PROCESS(render_forever) {
  const std::vector<std::string>& args = testing::child_arguments();
  if (args.size() != 3) return 2;
  ::setenv("XDG_CACHE_HOME", args[2].c_str(), 1);
  while (true) {
    std::filesystem::remove_all(args[2]);
    RenderThumbnail(args[0], args[1]);
  }
}

bool whole_metafile(const std::string& path) {
  const std::vector<std::uint8_t> bytes = testing::metafile_bytes(path);
  const std::optional<platform::emf::Header> header = platform::emf::read_header(bytes);
  const std::vector<std::uint32_t> types = testing::record_types(bytes);
  return header && header->bytes == bytes.size() && !types.empty() && types.back() == platform::emf::kEof &&
         testing::count_of(types, 0) == 0;
}

TEST(RenderKill, KilledAnywhereLeavesAWholeFileOrNoneAndOneLeftoverAtMost) {
  const testing::TempFolder folder;
  const std::string item = folder.write_file("large.bmp", testing::quadrant_bmp(3000, 2000));
  const std::string thumb = folder.at("large.emf");
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::set<std::string> allowed = {"large.bmp", "large.emf", "large.emf.rendering", "cache"};
  int whole = 0;
  for (int delay_ms : {30, 60, 95, 130, 170, 220, 280, 350, 430, 520}) {
    testing::ChildProcess child(self, {"--orvik-child", "render_forever", item, thumb, folder.at("cache")});
    ASSERT_TRUE(child.started());
    std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
    ASSERT_TRUE(child.kill());
    if (testing::present(thumb)) {
      EXPECT_TRUE(whole_metafile(thumb)) << "killed after " << delay_ms << " ms";
      ++whole;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
      EXPECT_TRUE(allowed.count(entry.path().filename().string())) << entry.path() << " after " << delay_ms << " ms";
  }
  EXPECT_GT(whole, 0);  // some kills came after a render had finished
  // The next render of the target clears what a kill left.
  ASSERT_TRUE(RenderThumbnail(item, thumb));
  EXPECT_TRUE(whole_metafile(thumb));
  EXPECT_FALSE(testing::present(PartialThumbnailName(thumb)));
}

}  // namespace
}  // namespace orvik
