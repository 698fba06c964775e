// The real program started on folders that make its start-up hard: very
// many entries, entries it may not read, names full of the bytes that the
// cache naming replaces, entries that vanish while it fills its lists, and
// a mount that never answers. Every time the dialog opens, shows its lists
// and ends normally, and nothing is written outside the thumbnail caches
// and the working folders.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <thread>

#include "e2e/startup_run.h"
#include "e2e/startup_x11.h"
#include "support/temp_folder.h"

namespace orvik::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kSquare = 20;

// What the program may write below the private root: its cache, the shared
// thumbnail cache, its working folders (all below XDG_CACHE_HOME) and the
// session's runtime folder, which the toolkit may use.
bool written_where_allowed(const std::string& change) {
  std::string path = change;
  for (const char* kind : {"touched folder ", "new ", "changed ", "gone "}) {
    if (path.rfind(kind, 0) == 0) path.erase(0, std::string(kind).size());
  }
  for (const char* allowed : {"home/.cache/Cache.tmp", "home/.cache/thumbnails", "home/.cache/Varnik.tmp", "runtime"}) {
    const std::string prefix = allowed;
    if (path == prefix || path.rfind(prefix + "/", 0) == 0) return true;
  }
  return change == "touched folder home/.cache";
}

// A folder of its own below `base`, removed with the object.
class WorkFolder {
 public:
  explicit WorkFolder(const std::string& base) : path_(base + "/orvik-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++)) {
    fs::create_directories(path_);
  }
  ~WorkFolder() {
    std::error_code ignored;
    for (auto it = fs::recursive_directory_iterator(path_, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored)) {
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(path_, ignored);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  static inline int counter_ = 0;
  std::string path_;
};

void write_empty_files(const std::string& folder, int count) {
  for (int i = 0; i < count; ++i) {
    const std::string name = folder + "/entry_" + std::to_string(i) + ".txt";
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << name;
    ::close(fd);
  }
}

class BadInput : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(display_.name().empty()) << "Xvfb did not start"; }

  // Starts the program placed in `folder`, expects the dialog with both
  // owner-drawn lists showing rows, a normal end, and writes only where
  // allowed; the program's folder is compared too unless `folder_changes`.
  StartOutcome expect_opens_and_keeps_to_its_folders(const std::string& folder, const StartMode& mode = {},
                                                     const std::function<void()>& while_starting = {},
                                                     bool folder_changes = false) {
    const std::string program = place_program(folder);
    const auto private_before = snapshot(home_.root);
    const auto folder_before = snapshot(folder);
    StartOutcome outcome = start_and_close(program, program, home_, display_.name(), mode, while_starting);
    EXPECT_TRUE(outcome.shown) << outcome.log;
    EXPECT_EQ(outcome.exit_code, std::optional<int>(0)) << outcome.log;
    if (outcome.shot) {
      save_ppm(*outcome.shot, home_.root + "/../last-screenshot.ppm");
      const DialogReading dialog = read_dialog(*outcome.shot, kSquare);
      EXPECT_EQ(dialog.lists.size(), 3u);
      for (const ListReading& list : dialog.lists) {
        EXPECT_GT(list.label_ink, 50) << "a list shows no rows: " << describe(list);
      }
    }
    for (const std::string& change : differences(private_before, snapshot(home_.root))) {
      EXPECT_TRUE(written_where_allowed(change)) << change;
    }
    if (!folder_changes) {
      EXPECT_EQ(differences(folder_before, snapshot(folder)), std::vector<std::string>{});
    }
    return outcome;
  }

  // Lets `user` use the private home, as its owner would.
  void hand_home_to(uid_t user, gid_t group) {
    for (const auto& entry : fs::recursive_directory_iterator(home_.root)) {
      ASSERT_EQ(::lchown(entry.path().c_str(), user, group), 0);
    }
    ASSERT_EQ(::chown(home_.root.c_str(), user, group), 0);
  }

  VirtualDisplay display_;
  TempFolder work_;
  PrivateHome home_{work_.make_folder("private")};
};

// Created quickly in memory where a tmpfs is at hand.
TEST_F(BadInput, AHundredThousandEntries) {
  const WorkFolder folder(fs::is_directory("/dev/shm") ? "/dev/shm" : work_.path());
  write_empty_files(folder.path(), 100000 - 1);
  expect_opens_and_keeps_to_its_folders(folder.path());
}

// Root reads everything, so the program then runs as "nobody".
TEST_F(BadInput, EntriesThatMayNotBeRead) {
  const std::string folder = work_.make_folder("locked");
  copy_samples(folder);
  fs::copy_file(folder + "/clouds.jpg", folder + "/locked.jpg");
  fs::copy_file(folder + "/notes.txt", folder + "/locked.txt");
  fs::create_directories(folder + "/locked-folder/inner");
  for (const char* name : {"locked.jpg", "locked.txt", "locked-folder"}) {
    fs::permissions(folder + "/" + name, fs::perms::none, fs::perm_options::replace);
  }
  StartMode mode;
  if (::geteuid() == 0) {
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    mode.as_user = std::make_pair(nobody->pw_uid, nobody->pw_gid);
    hand_home_to(nobody->pw_uid, nobody->pw_gid);
    fs::permissions(work_.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::replace);
  }
  expect_opens_and_keeps_to_its_folders(folder, mode);
}

// Every byte that the cache naming replaces, in file and folder names, and
// in a picture's name so that one such name is rendered, and a name that is
// no UTF-8. A backslash inside a name reads as a separator on Linux, so
// those items count as missing and get no cache file.
TEST_F(BadInput, NamesWithEveryByteTheCacheNamingReplaces) {
  const std::string folder = work_.make_folder("names");
  const std::vector<std::string> names = {
      "sp ace.txt",  "co:lon.txt",    "que?ry.txt",     "st*ar.txt",  "an<gle>s.txt",     "ta\tb.txt",
      "line\nfeed.txt", "carriage\rreturn.txt", "quo\"te.txt", "com,ma.txt", "semi;colon.txt", "pi|pe.txt",
      "\xff\xfe\x80.txt"};
  const std::vector<std::string> with_backslash = {"back\\slash.txt", "all \\:?*<>\t\n\r\",;|.txt"};
  for (const auto* group : {&names, &with_backslash}) {
    for (const std::string& name : *group) {
      const int fd = ::open((folder + "/" + name).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
      ASSERT_GE(fd, 0) << name;
      ::close(fd);
    }
  }
  fs::create_directories(folder + "/fol der:;|");
  fs::copy_file(std::string(ORVIK_SAMPLES) + "/sunrise.png", folder + "/sun rise \t;|,\".png");
  expect_opens_and_keeps_to_its_folders(folder);
  std::size_t thumbnails = 0;
  for (const auto& [path, mark] : snapshot(home_.cache + "/Cache.tmp")) {
    thumbnails += mark.size >= 0 ? 1 : 0;
    const std::string leaf = fs::path(path).filename().string();
    EXPECT_EQ(leaf.find_first_of(" \\:?*<>\t\n\r\",;|"), std::string::npos) << "cache name kept a mapped byte: " << path;
  }
  // The names, the folder, the picture and the program itself.
  EXPECT_EQ(thumbnails, names.size() + 3) << "not every entry got its thumbnail";
}

// A leaf of 255 bytes gets a shortened cache name that fits the file
// system, and the temporary name it is recorded under fits as well.
TEST_F(BadInput, ALeafOfTheLongestNameGetsItsThumbnail) {
  const std::string folder = work_.make_folder("long");
  const std::string name = std::string(251, 'n') + ".txt";
  const int fd = ::open((folder + "/" + name).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  ::close(fd);
  expect_opens_and_keeps_to_its_folders(folder);
  std::size_t thumbnails = 0;
  for (const auto& [path, mark] : snapshot(home_.cache + "/Cache.tmp")) thumbnails += mark.size >= 0 ? 1 : 0;
  EXPECT_EQ(thumbnails, 2u) << "the long name and the program";
}

// Pictures and text files are removed, in a shuffled order, while the
// program lists its folder and fills its lists.
TEST_F(BadInput, EntriesThatVanishWhileTheListsFill) {
  const std::string folder = work_.make_folder("vanishing");
  std::vector<std::string> doomed;
  for (int i = 0; i < 400; ++i) {
    doomed.push_back(folder + "/picture_" + std::to_string(i) + ".png");
    fs::copy_file(std::string(ORVIK_SAMPLES) + "/sunrise.png", doomed.back());
    doomed.push_back(folder + "/folder_" + std::to_string(i));
    fs::create_directories(doomed.back() + "/inner");
  }
  std::shuffle(doomed.begin(), doomed.end(), std::mt19937(13));
  std::jthread remover;
  expect_opens_and_keeps_to_its_folders(
      folder, {},
      [&] {
        remover = std::jthread([&doomed] {
          for (const std::string& path : doomed) {
            std::error_code ignored;
            fs::remove_all(path, ignored);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
          }
        });
      },
      true);
}

// A mount point in the program's folder whose server never answers, as a
// hung network mount: the row of that folder is skipped after a bounded
// wait and its root remembered.
TEST_F(BadInput, AMountThatNeverAnswers) {
  if (::geteuid() != 0 || ::access("/dev/fuse", R_OK | W_OK) != 0) {
    GTEST_SKIP() << "making a FUSE mount in a namespace of its own needs root and /dev/fuse";
  }
  const std::string folder = work_.make_folder("mounts");
  copy_samples(folder);
  const std::string silent = work_.make_folder("mounts/silent");
  StartMode mode;
  mode.silent_mount = silent;
  const StartOutcome outcome = expect_opens_and_keeps_to_its_folders(folder, mode);
  EXPECT_NE(outcome.log.find("reg    \t" + silent), std::string::npos) << outcome.log;
}

}  // namespace
}  // namespace orvik::testing
