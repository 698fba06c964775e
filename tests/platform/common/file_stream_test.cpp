/*
 * Checks how a FileStream opens, writes, measures itself, locks and closes, using real files in
 * temporary folders. Text goes in through write_text, and the bytes are read back by path after
 * the streams are closed, so the expectations rest on the disk and not on what a stream reports.
 * The lock test replaces the clock's sleep with a counter and has to put it back when it is done.
 */
#include "platform/file_stream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/folder_creation.h"
#include "platform/clock.h"
#include "support/file_checks.h"
#include "support/temp_folder.h"

namespace orvik::platform {
namespace {

using testing::TempFolder;

bool write_text(FileStream& stream, const std::string& text) { return stream.write(text.data(), text.size()); }

TEST(FileStream, OpensAsFopenWould) {
  struct Case {
    const char* mode;
    bool exists;  // the file is there before
    bool opens;
    bool writes;
    // "new" is as long as "old", so "r+b", which keeps the old bytes and writes over them from the
    // start, leaves exactly "new".
    const char* after;  // the file's bytes after writing "new", or nullptr when it is not there
  } const cases[] = {
      {"rb", true, true, false, "old"},     {"rb", false, false, false, nullptr}, {"r+b", true, true, true, "new"},
      {"r+", false, false, false, nullptr}, {"wb", true, true, true, "new"},      {"w", false, true, true, "new"},
      {"w+b", true, true, true, "new"},     {"ab", true, true, true, "oldnew"},   {"ab", false, true, true, "new"},
      {"a+", true, true, true, "oldnew"},   {"xb", true, false, false, "old"},    {"", false, false, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    TempFolder root;
    const std::string path = root.at("f.txt");
    if (c.exists) root.write_file("f.txt", "old");
    {
      // The inner scope destroys the stream before the file is looked at by path below.
      FileStream stream(path, c.mode);
      ASSERT_EQ(stream.is_open(), c.opens);
      if (c.opens) {
        // A 'w' mode empties the file and a missing file starts empty, so both give 0; "ab" on
        // "old" gives 3.
        EXPECT_EQ(stream.size(), c.exists && c.mode[0] != 'w' ? 3 : 0);
        EXPECT_EQ(write_text(stream, "new"), c.writes);
      }
    }
    EXPECT_EQ(std::filesystem::exists(path), c.after != nullptr);
    if (c.after != nullptr) {
      EXPECT_EQ(testing::file_bytes(path), c.after);
    }
  }
}

TEST(FileStream, AppendsGoToTheEndWhoeverWroteLast) {
  TempFolder root;
  const std::string path = root.at("shared.txt");
  FileStream first(path, "ab");
  FileStream second(path, "ab");
  ASSERT_TRUE(first.is_open() && second.is_open());
  EXPECT_TRUE(write_text(first, "1"));
  EXPECT_TRUE(write_text(second, "22"));
  EXPECT_TRUE(write_text(first, "333"));
  // 1 + 2 + 3 bytes: the size covers what the other stream wrote too, not just the 2 bytes written
  // through this one.
  EXPECT_EQ(second.size(), 6);
  EXPECT_TRUE(first.lock());
  EXPECT_TRUE(write_text(first, "4"));
  first.close();
  EXPECT_FALSE(first.is_open());
  EXPECT_FALSE(write_text(first, "lost"));
  EXPECT_EQ(first.size(), -1);
  // The lock went with the close.
  EXPECT_TRUE(second.lock());
  EXPECT_TRUE(write_text(second, "5"));
  second.close();
  EXPECT_EQ(testing::file_bytes(path), "12233345");
}

// A holder that does not let go is waited for a bounded time, counted in
// the clock's sleeps, not in the wall's time.
TEST(FileStream, TheBoundedLockGivesUp) {
  TempFolder root;
  const std::string path = root.at("locked.txt");
  FileStream holder(path, "ab");
  FileStream waiter(path, "ab");
  ASSERT_TRUE(holder.is_open() && waiter.is_open());
  std::uint32_t slept = 0;
  set_clock_for_tests(nullptr, [&](std::uint32_t ms) { slept += ms; });
  const struct {
    std::uint32_t bound;
    std::uint32_t slept_at_least;
  } bounds[] = {{0, 0}, {1000, 1000}, {35, 35}};
  ASSERT_TRUE(holder.lock_within(1000));
  EXPECT_EQ(slept, 0u) << "a free lock is taken at once";
  for (const auto& b : bounds) {
    SCOPED_TRACE(b.bound);
    slept = 0;
    EXPECT_FALSE(waiter.lock_within(b.bound));
    EXPECT_GE(slept, b.slept_at_least);
    // The wait may overshoot its bound by less than 20 ms: for 35, a total from 35 to 54 passes.
    EXPECT_LT(slept, b.slept_at_least + 20);
  }
  holder.close();
  slept = 0;
  EXPECT_TRUE(waiter.lock_within(1000));
  EXPECT_EQ(slept, 0u);
  // The hook holds a reference to the local counter, so it must not stay installed after this
  // function returns.
  set_clock_for_tests(nullptr, nullptr);
  EXPECT_FALSE(FileStream().lock_within(1000));
}

// Files opened in a folder that a walk reached: only names, only in a sound
// folder.
TEST(FileStream, OpensByNameInAnOpenFolder) {
  TempFolder root;
  const OpenFolder folder = open_folders(root.make_folder("sub"));
  ASSERT_TRUE(folder.sound());
  {
    FileStream stream(folder, "f.txt", "ab");
    ASSERT_TRUE(stream.is_open());
    EXPECT_TRUE(write_text(stream, "in"));
  }
  EXPECT_EQ(testing::file_bytes(root.at("sub/f.txt")), "in");
  // This file sits exactly where "../f.txt" would lead from the folder "sub".
  root.write_file("f.txt", "outside");
  for (const char* name : {"", "../f.txt", "x/f.txt"}) {
    FileStream stream(folder, name, "ab");
    EXPECT_FALSE(stream.is_open()) << name;
  }
  EXPECT_FALSE(FileStream(OpenFolder(), "f.txt", "ab").is_open());
  EXPECT_EQ(testing::file_bytes(root.at("f.txt")), "outside");
}

TEST(FileStream, AClosedStreamDoesNothing) {
  FileStream stream;
  EXPECT_FALSE(stream.is_open());
  EXPECT_FALSE(stream.lock());
  EXPECT_FALSE(stream.write("x", 1));
  FileStream moved = std::move(stream);
  EXPECT_FALSE(moved.is_open());
}

TEST(FileStream, AFolderIsNoFile) {
  TempFolder root;
  for (const char* mode : {"ab", "wb", "r+"}) EXPECT_FALSE(FileStream(root.path(), mode).is_open()) << mode;
}

}  // namespace
}  // namespace orvik::platform
