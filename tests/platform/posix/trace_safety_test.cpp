// Linux: trace files are their user's own whatever the umask, nothing is
// written through a link at a trace file's place, and the removal list
// removes links as links.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "files/time_stamps.h"
#include "platform/clock.h"
#include "platform/file_stream.h"
#include "platform/posix/other_user_safety.h"
#include "platform/user_account.h"
#include "support/file_checks.h"
#include "support/temp_folder.h"
#include "trace/trace_log.h"
#include "trace/trace_scene.h"
#include "tree/removal_list.h"

namespace orvik {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

using testing::present;

mode_t mode_of(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Lets everyone write what is created while it lives.
class OpenUmask {
 public:
  OpenUmask() : saved_(::umask(0)) {}
  ~OpenUmask() { ::umask(saved_); }
  OpenUmask(const OpenUmask&) = delete;
  OpenUmask& operator=(const OpenUmask&) = delete;

 private:
  mode_t saved_;
};

TEST(TraceSafety, NewFilesAreTheUsersOwn) {
  const OpenUmask umask;
  TempFolder root;
  for (const char* mode : {"ab", "wb", "a+"}) {
    const std::string path = root.at(std::string("new_") + mode[0] + mode[1] + ".txt");
    EXPECT_TRUE(platform::FileStream(path, mode).is_open()) << mode;
    EXPECT_EQ(mode_of(path), 0600u) << mode;
  }
  // A file that is there keeps its rights.
  const std::string shared = root.write_file("shared.txt");
  fs::permissions(shared, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_TRUE(platform::FileStream(shared, "ab").is_open());
  EXPECT_EQ(mode_of(shared), 0640u);
}

TEST(TraceSafety, TheTraceFileIsTheUsersOwn) {
  // The scene first: a test folder open to all would not be sound.
  const testing::TraceScene scene;
  const OpenUmask umask;
  const std::time_t now = current_time();
  ASSERT_TRUE(Trace("private"));
  const std::string file = present(scene.hourly_file(now)) ? scene.hourly_file(now) : scene.hourly_file(current_time());
  EXPECT_EQ(mode_of(file), 0600u);
  EXPECT_EQ(mode_of(scene.mb_folder()), 0700u);
}

TEST(TraceSafety, NothingIsWrittenThroughALink) {
  TempFolder root;
  const std::string target = root.write_file("target.txt", "target");
  const std::string link = root.at("hourly.txt");
  fs::create_symlink(target, link);
  for (const char* mode : {"ab", "wb", "r+", "a+"}) {
    EXPECT_FALSE(platform::FileStream(link, mode).is_open()) << mode;
  }
  EXPECT_TRUE(platform::FileStream(link, "rb").is_open());
  EXPECT_EQ(testing::file_bytes(target), "target");
}

// A link or a FIFO at the hour's place will not go away by waiting: the
// trace gives up at once, and nothing goes through it. Each entry is made in
// a child, so that one that hangs is seen as such.
TEST(TraceSafety, WhatIsNotAFileIsRefusedAtOnce) {
  const std::time_t when = 1710500000;
  const struct {
    const char* what;
    std::function<void(const std::string& hourly, const TempFolder& root)> plant;
    const char* target_after;
  } cases[] = {
      {"a link",
       [](const std::string& hourly, const TempFolder& root) {
         fs::create_symlink(root.write_file("target.txt", "target"), hourly);
       },
       "target"},
      {"a FIFO", [](const std::string& hourly, const TempFolder&) { ASSERT_EQ(::mkfifo(hourly.c_str(), 0600), 0); },
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const testing::TraceScene scene;
    TempFolder root;
    fs::create_directories(scene.mb_folder());
    c.plant(scene.hourly_file(when), root);
    const std::optional<int> answer = testing::run_as(std::nullopt, [when] {
      set_current_time_for_tests([when] { return when; });
      int sleeps = 0;
      platform::set_clock_for_tests(nullptr, [&](std::uint32_t) { ++sleeps; });
      const bool written = Trace("refused");
      return written ? 1 : sleeps == 0 ? 0 : 2;
    });
    ASSERT_TRUE(answer.has_value()) << "the trace call hung";
    EXPECT_EQ(*answer, 0) << "1: written, 2: tried again";
    EXPECT_EQ(testing::file_bytes(root.at("target.txt")), c.target_after);
  }
}

// A link "linked" where a listed folder was, pointing at "outside", which
// holds a file of the same name as one listed below the folder; a link to a
// file and one to nothing.
TEST(TraceSafety, TheRemovalListRemovesLinksAsLinks) {
  TempFolder root;
  root.write_file("outside/f.txt", "outside");
  root.write_file("target.txt", "target");
  fs::create_directory_symlink(root.at("outside"), root.at("linked"));
  fs::create_symlink(root.at("target.txt"), root.at("file_link"));
  fs::create_symlink(root.at("nowhere"), root.at("dangling"));
  {
    RemovalList list;
    for (const char* name : {"linked", "linked/f.txt", "linked/", "file_link", "dangling"}) list.Add(root.at(name));
  }
  EXPECT_FALSE(present(root.at("linked")));
  EXPECT_FALSE(present(root.at("file_link")));
  EXPECT_FALSE(present(root.at("dangling")));
  EXPECT_TRUE(present(root.at("outside/f.txt")));
  EXPECT_TRUE(present(root.at("target.txt")));
}

TEST(TraceSafety, ALinkSwappedInForAListedFolderIsNotFollowed) {
  TempFolder root;
  root.write_file("trace/old.txt");
  root.write_file("outside/old.txt", "outside");
  {
    RemovalList list;
    list.Add(root.at("trace/old.txt"));
    list.Add(root.at("trace"));
    // Between scheduling and the end, someone puts a link in its place.
    fs::remove_all(root.at("trace"));
    fs::create_directory_symlink(root.at("outside"), root.at("trace"));
  }
  EXPECT_EQ(fs::symlink_status(root.at("trace")).type(), fs::file_type::not_found);
  EXPECT_TRUE(present(root.at("outside/old.txt")));
}

TEST(TraceSafety, TheAccountIsTheEffectiveUsers) {
  if (::geteuid() != 0) GTEST_SKIP() << "checked for root only, whose name is known";
  EXPECT_EQ(platform::account_user_name(), "root");
}

}  // namespace
}  // namespace orvik
