// For suites that show the main dialog: it fills its owner-drawn lists from
// the test program's folder and renders their thumbnails, so for the whole
// suite, and the children it starts, the cache and the temporary folder lie
// in a folder of the suite's own.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "thumbs/cache_root.h"

namespace orvik::testing {

class PrivateCache : public ::testing::Environment {
 public:
  void SetUp() override { root_ = std::make_unique<CacheRoot>(); }
  void TearDown() override { root_.reset(); }

 private:
  std::unique_ptr<CacheRoot> root_;
};

// Registers the private cache for the suite this file is linked into.
#define ORVIK_SUITE_USES_PRIVATE_CACHE()                                  \
  [[maybe_unused]] static ::testing::Environment* const orvik_private_cache = \
      ::testing::AddGlobalTestEnvironment(new ::orvik::testing::PrivateCache)

}  // namespace orvik::testing
