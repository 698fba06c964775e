// The dialog fills its owner-drawn lists from the test program's folder and
// renders their thumbnails; for the whole suite, and the children it starts,
// the cache and the temporary folder lie in a folder of the suite's own.
#include <gtest/gtest.h>

#include <memory>

#include "thumbs/cache_root.h"

namespace orvik {
namespace {

class PrivateCache : public ::testing::Environment {
 public:
  void SetUp() override { root_ = std::make_unique<testing::CacheRoot>(); }
  void TearDown() override { root_.reset(); }

 private:
  std::unique_ptr<testing::CacheRoot> root_;
};

[[maybe_unused]] ::testing::Environment* const private_cache =
    ::testing::AddGlobalTestEnvironment(new PrivateCache);

}  // namespace
}  // namespace orvik
