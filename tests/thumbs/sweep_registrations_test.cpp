// Cache folders reach the sweep list once each, however often they are
// looked up.
#include "thumbs/sweep_registrations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvik {
namespace {

// Notes the paths in the order they come and does not pass them to the base class, so the made-up
// folders are not listed for removal.
class RecordingSweepList final : public SweepList {
 public:
  bool Add(const std::string& path) override {
    added.push_back(path);
    return true;
  }
  std::vector<std::string> added;
};

TEST(SweepRegistrations, EachFolderOnceWhateverTheNumberOfLookups) {
  RecordingSweepList list;
  {
    SweepRegistrations registrations(list);
    const std::string folders[] = {"/c/Cache.tmp/CachMF/DIB/PNG/00256", "/c/Cache.tmp/CachMF/DIB/PNG",
                                   "/c/Cache.tmp/CachMF/DIB/00256"};
    // Counts the calls that answered true: 300000 lookups of three folders must give 3.
    int added_now = 0;
    for (int i = 0; i < 100000; ++i) {
      for (const auto& folder : folders) added_now += registrations.Register(folder) ? 1 : 0;
    }
    EXPECT_EQ(added_now, 3);
    EXPECT_EQ(list.added, (std::vector<std::string>(std::begin(folders), std::end(folders))));
  }
}

// The first spelling is the one passed on, here with its trailing backslash. Later ones that
// differ only by a missing separator or a slash in its place count as the same folder and are
// answered with false.
TEST(SweepRegistrations, TrailingSeparatorAndLetterCase) {
  RecordingSweepList list;
  SweepRegistrations registrations(list);
  EXPECT_TRUE(registrations.Register("C:\\t\\a\\"));
  EXPECT_FALSE(registrations.Register("C:\\t\\a"));
  EXPECT_FALSE(registrations.Register("C:\\t\\a/"));
  // Byte for byte, as the sweep compares them.
  EXPECT_TRUE(registrations.Register("C:\\t\\A"));
  EXPECT_EQ(list.added, (std::vector<std::string>{"C:\\t\\a\\", "C:\\t\\A"}));
}

}  // namespace
}  // namespace orvik
