// Opening a metafile to paint it never waits: whatever is not a regular,
// non-empty file is refused at once, a FIFO above all, which a plain open
// for reading would wait on for a writer that never comes.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "platform/metafile.h"
#include "support/temp_folder.h"

namespace orvik {
namespace {

TEST(QtMetafileOpen, WhatIsNoRegularFileIsRefusedAtOnce) {
  const testing::TempFolder folder;
  const std::string fifo = folder.at("thumb.emf");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string empty = folder.write_file("empty.emf", "");
  const std::string garbage = folder.write_file("garbage.emf", "not a metafile");
  for (const std::string& path : {fifo, empty, garbage, folder.at(""), folder.at("missing.emf")}) {
    std::promise<bool> opened;
    std::future<bool> answer = opened.get_future();
    // Detached: should the open wait for good, the test still ends.
    std::thread([path, opened = std::move(opened)]() mutable {
      opened.set_value(platform::open_enh_metafile(path) != nullptr);
    }).detach();
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(5)), std::future_status::ready) << path << " held the open up";
    EXPECT_FALSE(answer.get()) << path;
  }
}

}  // namespace
}  // namespace orvik
