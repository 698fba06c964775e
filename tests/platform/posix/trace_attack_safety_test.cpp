// Another local user prepares the folders where a user's trace goes when
// neither HOME, XDG_CACHE_HOME nor the TMP variables are set (below /tmp,
// named after the user). Whatever they prepare, nothing of the user's trace
// reaches a place they can read or the user did not choose, nothing is added
// to their files and no trace call hangs. Also: a stopped lock holder, and
// the fallback below the folder all users share. Needs root for the users.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "files/folder_creation.h"
#include "files/time_stamps.h"
#include "files/work_folders.h"
#include "platform/file_stream.h"
#include "platform/posix/other_user_safety.h"
#include "support/file_checks.h"
#include "support/temp_folder.h"
#include "trace/trace_log.h"
#include "trace/trace_scene.h"

namespace orvik {
namespace {

namespace fs = std::filesystem;
using testing::give_to;
using testing::kAttacker;
using testing::kVictim;
using testing::TempFolder;

constexpr std::time_t kWhen = 1710500000;  // 2024-03-15, one fixed hour for all processes
constexpr const char* kSecret = "the victim's secret";

std::string hour_file_name() { return format_time(kWhen, "%m%d_%H") + ".txt"; }

// The environment in which the trace falls back to "/tmp/<user>".
void without_temp_folders(const std::string& user) {
  for (const char* name : {"HOME", "XDG_CACHE_HOME", "TMP", "TMPDIR", "TEMP", "USERNAME"}) ::unsetenv(name);
  ::setenv("USER", user.c_str(), 1);
}

// Runs one trace entry as the victim; its answer, or nothing when it hung.
std::optional<int> victim_traces(const std::string& user) {
  return testing::run_as(kVictim, [&] {
    without_temp_folders(user);
    set_current_time_for_tests([] { return kWhen; });
    return Trace(kSecret) ? 0 : 1;
  });
}

// Every regular file below `root` (links not followed) that holds the secret.
std::vector<std::string> files_with_secret(const std::string& root) {
  std::vector<std::string> found;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    if (it->is_regular_file() && !it->is_symlink() &&
        testing::file_bytes(it->path().string()).find(kSecret) != std::string::npos) {
      found.push_back(it->path().string());
    }
  }
  return found;
}

// The victim's own folder outside the trace tree, which a link may point at.
std::string victim_private_folder(const TempFolder& lab) {
  const std::string folder = lab.make_folder("victim_private");
  EXPECT_TRUE(give_to(folder, kVictim, 0700));
  return folder;
}

// Makes each level of `relative` below `top` and gives it to `uid`.
void make_tree(const std::string& top, const std::string& relative, uid_t uid, mode_t mode) {
  std::string path = top;
  fs::create_directory(path);
  ASSERT_TRUE(give_to(path, uid, mode)) << path;
  for (const auto& part : fs::path(relative)) {
    path += "/" + part.string();
    fs::create_directory(path);
    ASSERT_TRUE(give_to(path, uid, mode)) << path;
  }
}

// The tree, every level `uid`'s with `mode`, and a FIFO of theirs at the
// hour's place.
void fifo_in_tree(const std::string& top, const std::string& tree, uid_t uid, mode_t mode) {
  make_tree(top, tree, uid, mode);
  const std::string fifo = top + "/" + tree + "/" + hour_file_name();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_TRUE(give_to(fifo, uid, 0666 & mode));
}

struct AttackCase {
  const char* what;
  // Prepares the victim's fallback folder `top` with the lab's help.
  std::function<void(const std::string& top, const TempFolder& lab)> prepare;
  // The file whose bytes must stay as they were, relative to the lab ("" for none).
  const char* untouched;
};

void check_attacks(const AttackCase* begin, const AttackCase* end) {
  if (!testing::can_switch_users()) GTEST_SKIP() << "needs root to act as two users";
  int index = 0;
  for (const AttackCase* c = begin; c != end; ++c, ++index) {
    SCOPED_TRACE(c->what);
    TempFolder lab;
    const std::string user = "orvik-victim-" + std::to_string(::getpid()) + "-" + std::to_string(index);
    const std::string top = "/tmp/" + user;
    fs::remove_all(top);
    c->prepare(top, lab);
    const std::string untouched = *c->untouched ? lab.at(c->untouched) : "";
    const std::string before = untouched.empty() ? "" : testing::file_bytes(untouched);

    const std::optional<int> answer = victim_traces(user);
    ASSERT_TRUE(answer.has_value()) << "the trace call hung";
    EXPECT_EQ(*answer, 1) << "the entry must not be written";
    EXPECT_EQ(files_with_secret(lab.path()), std::vector<std::string>{});
    EXPECT_EQ(files_with_secret(top), std::vector<std::string>{});
    if (!untouched.empty()) {
      EXPECT_EQ(testing::file_bytes(untouched), before);
    }
    fs::remove_all(top);
  }
}

TEST(TraceAttackSafety, AnotherUsersTreeIsNotUsed) {
  const std::string tree = "Varnik.tmp/_trace_/MB";
  const AttackCase cases[] = {
      {"the user's folder is the other user's link to a tree of their own",
       [&](const std::string& top, const TempFolder& lab) {
         make_tree(lab.at("attacker"), tree, kAttacker, 0777);
         fs::create_directory_symlink(lab.at("attacker"), top);
         ASSERT_TRUE(give_to(top, kAttacker, 0));
       },
       ""},
      {"a folder deeper in the tree is a link to one of the victim's private folders",
       [&](const std::string& top, const TempFolder& lab) {
         make_tree(top, "Varnik.tmp", kAttacker, 0777);
         const std::string victim_private = victim_private_folder(lab);
         make_tree(victim_private, "MB", kVictim, 0700);
         fs::create_directory_symlink(victim_private, top + "/Varnik.tmp/_trace_");
         ASSERT_TRUE(give_to(top + "/Varnik.tmp/_trace_", kAttacker, 0));
       },
       ""},
      {"the hour's file made in advance by the other user, open to all",
       [&](const std::string& top, const TempFolder& lab) {
         make_tree(top, tree, kAttacker, 0777);
         const std::string file = lab.write_file("planted.txt", "the attacker's\n");
         fs::rename(file, top + "/" + tree + "/" + hour_file_name());
         fs::create_symlink(top + "/" + tree + "/" + hour_file_name(), file);
         ASSERT_TRUE(give_to(top + "/" + tree + "/" + hour_file_name(), kAttacker, 0666));
       },
       "planted.txt"},
      {"the hour's file is the other user's FIFO",
       [&](const std::string& top, const TempFolder&) { fifo_in_tree(top, tree, kAttacker, 0777); }, ""},
      {"the user's own folder, open to all, holding the other user's tree",
       [&](const std::string& top, const TempFolder&) {
         make_tree(top, "", kVictim, 0777);
         make_tree(top + "/Varnik.tmp", "_trace_/MB", kAttacker, 0777);
       },
       ""},
  };
  check_attacks(std::begin(cases), std::end(cases));
}

// Old trace files in another user's tree are not the user's to remove: the
// victim's process ends normally, which is when scheduled files go.
TEST(TraceAttackSafety, NothingIsRemovedFromAnotherUsersTree) {
  if (!testing::can_switch_users()) GTEST_SKIP() << "needs root to act as two users";
  const std::string user = "orvik-victim-" + std::to_string(::getpid()) + "-prune";
  const std::string top = "/tmp/" + user;
  fs::remove_all(top);
  make_tree(top, "Varnik.tmp/_trace_/MB", kAttacker, 0777);
  const std::string old_files[] = {top + "/Varnik.tmp/_trace_/old.txt", top + "/Varnik.tmp/_trace_/MB/old.txt"};
  for (const std::string& file : old_files) {
    std::FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    ASSERT_TRUE(give_to(file, kAttacker, 0666));
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(24 * 20));
  }
  const std::optional<int> answer = testing::run_as(kVictim, [&] {
    without_temp_folders(user);
    std::exit(Trace(kSecret) ? 0 : 1);
    return 2;
  });
  EXPECT_EQ(answer, 1);
  for (const std::string& file : old_files) EXPECT_TRUE(testing::present(file)) << file;
  fs::remove_all(top);
}

// The victim's own private tree, with something other than the victim's own
// file at the hour's place (root puts it there: no one else could).
TEST(TraceAttackSafety, OnlyTheUsersOwnRegularFileIsWritten) {
  const std::string tree = "Varnik.tmp/_trace_/MB";
  const AttackCase cases[] = {
      {"another user's file open to all",
       [&](const std::string& top, const TempFolder& lab) {
         make_tree(top, tree, kVictim, 0700);
         const std::string file = top + "/" + tree + "/" + hour_file_name();
         fs::copy_file(lab.write_file("planted.txt", "the attacker's\n"), file);
         ASSERT_TRUE(give_to(file, kAttacker, 0666));
         fs::remove(lab.at("planted.txt"));
         fs::create_symlink(file, lab.at("planted.txt"));
       },
       "planted.txt"},
      {"a FIFO", [&](const std::string& top, const TempFolder&) { fifo_in_tree(top, tree, kVictim, 0700); }, ""},
      {"a link to the victim's private file",
       [&](const std::string& top, const TempFolder& lab) {
         make_tree(top, tree, kVictim, 0700);
         const std::string secret_file = victim_private_folder(lab) + "/diary.txt";
         fs::copy_file(lab.write_file("diary.txt", "private\n"), secret_file);
         ASSERT_TRUE(give_to(secret_file, kVictim, 0600));
         fs::create_symlink(secret_file, top + "/" + tree + "/" + hour_file_name());
       },
       "victim_private/diary.txt"},
  };
  check_attacks(std::begin(cases), std::end(cases));
}

// The walk has checked and holds the victim's folder; the other user then
// moves it away and puts a link to the victim's private folder in its place.
// The file goes into the folder that was checked, wherever it now is.
TEST(TraceAttackSafety, ALinkPlantedAfterTheCheckIsNotFollowed) {
  if (!testing::can_switch_users()) GTEST_SKIP() << "needs root to act as two users";
  TempFolder lab;
  const std::string shared = lab.make_folder("shared");
  ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);  // others may rename what is in it
  const std::string victim_private = victim_private_folder(lab);
  make_tree(victim_private, "MB", kVictim, 0700);
  int checked[2];
  int planted[2];
  ASSERT_EQ(::pipe(checked), 0);
  ASSERT_EQ(::pipe(planted), 0);
  const pid_t victim = testing::start_as(kVictim, [&] {
    const platform::OpenFolder folder = open_folders(shared + "/v/MB");
    char byte = folder.sound() ? 'y' : 'n';
    if (::write(checked[1], &byte, 1) != 1 || ::read(planted[0], &byte, 1) != 1) return 2;
    platform::FileStream stream(folder, "entry.txt", "ab");
    return stream.is_open() && stream.write(kSecret, 9) ? 0 : 1;
  });
  char byte = 0;
  ASSERT_EQ(::read(checked[0], &byte, 1), 1);
  EXPECT_EQ(byte, 'y');
  const std::optional<int> attack = testing::run_as(kAttacker, [&] {
    std::error_code error;
    fs::rename(shared + "/v", shared + "/v.moved", error);
    if (error) return 1;
    fs::create_directory_symlink(victim_private, shared + "/v", error);
    return error ? 1 : 0;
  });
  ASSERT_EQ(::write(planted[1], "g", 1), 1);
  EXPECT_EQ(attack, 0);
  EXPECT_EQ(testing::wait_for(victim, std::chrono::seconds(30)), 0);
  EXPECT_FALSE(testing::present(victim_private + "/MB/entry.txt"));
  EXPECT_EQ(testing::file_bytes(shared + "/v.moved/MB/entry.txt"), std::string(kSecret, 9));
  for (const int fd : {checked[0], checked[1], planted[0], planted[1]}) ::close(fd);
}

// A writer that holds the file's lock is stopped, not killed: the next
// writer waits for it about a second, then writes its entry whole.
TEST(TraceAttackSafety, AStoppedLockHolderStopsNoOneForLong) {
  const testing::TraceScene scene;
  set_current_time_for_tests([] { return kWhen; });
  ASSERT_TRUE(Trace("before"));
  set_current_time_for_tests(nullptr);
  const std::string file = scene.hourly_file(kWhen);
  int locked[2];
  ASSERT_EQ(::pipe(locked), 0);
  const pid_t holder = testing::start_as(std::nullopt, [&] {
    platform::FileStream stream(file, "ab");
    if (!stream.lock() || ::write(locked[1], "l", 1) != 1) return 1;
    for (;;) ::pause();
  });
  char byte = 0;
  ASSERT_EQ(::read(locked[0], &byte, 1), 1);
  ASSERT_EQ(::kill(holder, SIGSTOP), 0);
  const std::optional<int> writer = testing::run_as(std::nullopt, [] {
    set_current_time_for_tests([] { return kWhen; });
    return Trace("while the holder is stopped") ? 0 : 1;
  });
  ::kill(holder, SIGKILL);
  ::kill(holder, SIGCONT);
  testing::wait_for(holder, std::chrono::seconds(30));
  ::close(locked[0]);
  ::close(locked[1]);
  ASSERT_TRUE(writer.has_value()) << "the writer hung on the lock";
  EXPECT_EQ(*writer, 0);
  const std::vector<std::string> lines = testing::crlf_lines(testing::file_bytes(file));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[1].find("\tbefore"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("\twhile the holder is stopped"), std::string::npos) << lines[2];
}

// With the temporary folder unusable, the working folders fall back below
// the folder all users share; a second user there is not locked out by what
// the first one made.
TEST(TraceAttackSafety, EachUserHasAFallbackOfTheirOwnBelowTheSharedFolder) {
  if (!testing::can_switch_users()) GTEST_SKIP() << "needs root to act as two users";
  TempFolder lab;
  const std::string not_a_folder = lab.write_file("cache-is-a-file");
  const std::string base = "orvik-shared-" + std::to_string(::getpid()) + "-";
  for (const uid_t uid : {kVictim, kVictim + 1}) {
    SCOPED_TRACE(uid);
    const std::string user = base + std::to_string(uid);
    const std::string expected = "/var/tmp/" + user + "/Temp/Temp/Varnik.tmp/";
    const std::optional<int> answer = testing::run_as(uid, [&] {
      for (const char* name : {"HOME", "TMP", "TMPDIR", "TEMP", "USERNAME"}) ::unsetenv(name);
      ::setenv("XDG_CACHE_HOME", not_a_folder.c_str(), 1);
      ::setenv("USER", user.c_str(), 1);
      const std::string dated = dated_folder();
      if (dated.rfind(expected, 0) != 0 || dated == working_folder()) return 1;
      struct stat st {};
      return ::stat(dated.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() ? 0 : 2;
    });
    EXPECT_EQ(answer, 0) << "1: not the user's own fallback, 2: not made";
  }
  for (const uid_t uid : {kVictim, kVictim + 1}) fs::remove_all("/var/tmp/" + base + std::to_string(uid));
}

}  // namespace
}  // namespace orvik
