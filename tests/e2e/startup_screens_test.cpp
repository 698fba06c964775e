// The real program on a virtual display, started on a folder of pictures,
// icons and a folder: what its dialog shows, and what a later start does
// to the thumbnail cache.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QColor>
#include <QImage>
#include <filesystem>

#include "e2e/startup_run.h"
#include "e2e/startup_x11.h"
#include "support/temp_folder.h"

namespace orvik::testing {
namespace {

namespace fs = std::filesystem;

// The thumbnail square beside the list's frame, at the dialog's row height.
constexpr int kSquare = 20;
constexpr std::uint32_t kMagenta = 0xFF00FF;

class StartedOnSamples : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(display_.name().empty()) << "Xvfb did not start";
    folder_ = work_.make_folder("shown");
    copy_samples(folder_);
    program_ = place_program(folder_);
  }

  StartOutcome start() {
    StartOutcome outcome = start_and_close(program_, program_, home_, display_.name());
    EXPECT_TRUE(outcome.shown) << outcome.log;
    EXPECT_EQ(outcome.exit_code, std::optional<int>(0)) << outcome.log;
    if (outcome.shot) save_ppm(*outcome.shot, home_.root + "/last-screenshot.ppm");
    return outcome;
  }

  std::map<std::string, FileMark> thumbnails() const { return snapshot(home_.cache + "/Cache.tmp"); }

  // The cache file of one sample, found by the end of its key.
  std::string thumbnail_of(const std::string& name) const {
    for (const auto& [path, mark] : thumbnails()) {
      if (mark.size >= 0 && path.size() > name.size() + 4 && path.compare(path.size() - name.size() - 4, name.size(), name) == 0) {
        return path;
      }
    }
    return {};
  }

  VirtualDisplay display_;
  TempFolder work_;
  PrivateHome home_{work_.make_folder("private")};
  std::string folder_;
  std::string program_;
};

// Files new, gone or changed. A folder's own time may move: cache folders
// made on demand for names that never receive a file go again at exit.
std::vector<std::string> file_differences(const std::map<std::string, FileMark>& before,
                                          const std::map<std::string, FileMark>& after) {
  std::vector<std::string> changes = differences(before, after);
  std::erase_if(changes, [](const std::string& change) { return change.rfind("touched folder ", 0) == 0; });
  return changes;
}

void expect_filled_to_the_bottom(const Screenshot& shot) {
  const DialogReading dialog = read_dialog(shot, kSquare);
  ASSERT_EQ(dialog.lists.size(), 3u) << "lists found across the middle row";
  const char* names[] = {"plain list", "item list", "drop list"};
  for (std::size_t i = 0; i < dialog.lists.size(); ++i) {
    const ListReading& list = dialog.lists[i];
    SCOPED_TRACE(std::string(names[i]) + ": " + describe(list));
    EXPECT_EQ(list.box.y.end, shot.height) << "the list ends above the client area's bottom edge";
    EXPECT_GT(list.label_ink, 300) << "labels missing";
    if (i == 0) {
      EXPECT_LT(list.thumbnail_colour, 40) << "the plain list shows text only";
    } else {
      EXPECT_GT(list.thumbnail_colour, 150) << "no coloured thumbnails";
    }
  }
}

TEST_F(StartedOnSamples, BothOwnerDrawnListsShowThumbnailsAndLabelsDownToTheBottomEdge) {
  const StartOutcome first = start();
  ASSERT_TRUE(first.shot);
  expect_filled_to_the_bottom(*first.shot);
}

TEST_F(StartedOnSamples, ASecondStartRendersNothingAgain) {
  const StartOutcome first = start();
  const auto rendered = thumbnails();
  ASSERT_FALSE(thumbnail_of("clouds.jpg").empty()) << "the first start left no thumbnail of the JPEG";
  const auto everything = snapshot(home_.root + "/home");
  const StartOutcome second = start();
  ASSERT_TRUE(second.shot);
  expect_filled_to_the_bottom(*second.shot);
  EXPECT_EQ(file_differences(rendered, thumbnails()), std::vector<std::string>{});
  EXPECT_EQ(file_differences(everything, snapshot(home_.root + "/home")), std::vector<std::string>{});
}

// The edited picture's thumbnail is recorded again and shows its new
// colours; every other cache file stays as it was.
TEST_F(StartedOnSamples, AnEditedPictureIsRenderedAgain) {
  const StartOutcome first = start();
  ASSERT_TRUE(first.shot);
  const DialogReading before = read_dialog(*first.shot, kSquare);
  ASSERT_EQ(before.lists.size(), 3u);
  EXPECT_EQ(count_near(*first.shot, before.lists[1].box, kMagenta, 48), 0);
  const std::string picture = folder_ + "/clouds.jpg";
  const std::string cached = thumbnail_of("clouds.jpg");
  ASSERT_FALSE(cached.empty());
  auto expected = thumbnails();

  struct stat original {};
  ASSERT_EQ(::stat(picture.c_str(), &original), 0);
  QImage edited(96, 64, QImage::Format_RGB32);
  edited.fill(QColor(255, 0, 255));
  ASSERT_TRUE(edited.save(QString::fromStdString(picture), "JPG"));
  // Seconds later than before, so that even whole-second comparisons see it.
  const timespec times[2] = {{original.st_atim.tv_sec + 5, 0}, {original.st_mtim.tv_sec + 5, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, picture.c_str(), times, 0), 0);

  const StartOutcome second = start();
  ASSERT_TRUE(second.shot);
  const DialogReading after = read_dialog(*second.shot, kSquare);
  ASSERT_EQ(after.lists.size(), 3u);
  EXPECT_GT(count_near(*second.shot, after.lists[1].box, kMagenta, 48), 20) << "the item list shows the old picture";
  EXPECT_GT(count_near(*second.shot, after.lists[2].box, kMagenta, 48), 20) << "the drop list shows the old picture";
  const auto now = thumbnails();
  ASSERT_EQ(now.count(cached), 1u);
  EXPECT_FALSE(now.at(cached) == expected.at(cached)) << "the cache file was not written again";
  expected.erase(cached);
  auto others = now;
  others.erase(cached);
  EXPECT_EQ(file_differences(expected, others), std::vector<std::string>{});
}

}  // namespace
}  // namespace orvik::testing
