/*
 * Records metafiles into temporary folders and reads the closed files back to check them. A
 * recording begins with Open or with the first request for a context, and Close ends it, so the
 * file is read only after Close. The tests cover the default name, a second Open during a
 * recording, a folder that does not exist and a name set after construction.
 */
#include "thumbs/metafile_recorder.h"

#include <gtest/gtest.h>

#include <regex>

#include "files/path_primitives.h"
#include "files/work_folders.h"
#include "platform/emf/file_reader.h"
#include "platform/separator.h"
#include "support/environment_scope.h"
#include "support/temp_folder.h"
#include "thumbs/thumbnail_checks.h"

namespace orvik {
namespace {

TEST(MetafileRecorder, WithoutANameRecordsTheTimeOfDayInTodaysFolder) {
  const testing::TempFolder home;
  // Both variables point at the temporary folder, so the dated folder should not land among the
  // user's own files.
  const testing::EnvironmentScope scope({{"XDG_CACHE_HOME", home.path()}, {"TMP", home.path()}});
  MetafileRecorder recorder;
  ASSERT_TRUE(recorder.Open());
  const std::string folder = append_sep(dated_folder(), platform::kPathSeparator);
  const std::string name = recorder.GetFileName();
  // This must stop the test on a mismatch: the next line cuts the name at the folder's length, and
  // substr throws when the name is shorter than that.
  ASSERT_EQ(name.substr(0, folder.size()), folder);
  // Six digits and the extension, such as 093005.emf, with no folder or prefix left between.
  EXPECT_TRUE(std::regex_match(name.substr(folder.size()), std::regex("[0-2][0-9][0-5][0-9][0-6][0-9]\\.emf")))
      << name;
  EXPECT_TRUE(recorder.Close());
  EXPECT_TRUE(platform::emf::read_header(testing::metafile_bytes(name)).has_value());
}

TEST(MetafileRecorder, OpensOnceAndWritesAWholeFileWhenClosed) {
  const testing::TempFolder folder;
  const std::string first = folder.at("first.emf");
  MetafileRecorder recorder(first);
  EXPECT_EQ(recorder.GetFileName(), first);
  platform::DrawingContext* dc = recorder.RecordingDC();
  ASSERT_NE(dc, nullptr);
  dc->fill_rect({0, 0, 10, 10}, platform::rgb(1, 2, 3));
  // Already open: the name given now is stored but the recording stays.
  EXPECT_TRUE(recorder.Open(folder.at("second.emf")));
  // The same pointer shows that the second Open did not restart the recording, which would have
  // lost the rectangle already drawn.
  EXPECT_EQ(recorder.RecordingDC(), dc);
  EXPECT_TRUE(recorder.Close());
  const std::vector<std::uint8_t> bytes = testing::metafile_bytes(first);
  ASSERT_TRUE(platform::emf::read_header(bytes).has_value());
  // The end record comes last only in a file that was finished.
  EXPECT_EQ(testing::record_types(bytes).back(), platform::emf::kEof);
  EXPECT_FALSE(path_exists(folder.at("second.emf").c_str()));
  EXPECT_TRUE(recorder.Close());  // nothing open: nothing to fail
}

TEST(MetafileRecorder, AMissingFolderGivesNoContextAndNoFile) {
  const testing::TempFolder folder;
  const std::string name = folder.at("missing") + platform::kPathSeparator + "x.emf";
  MetafileRecorder recorder(name);
  EXPECT_EQ(recorder.RecordingDC(), nullptr);
  EXPECT_FALSE(recorder.Open());
  // Close succeeds after a failed open, as it does when nothing was opened.
  EXPECT_TRUE(recorder.Close());
  EXPECT_FALSE(path_exists(name.c_str()));
}

TEST(MetafileRecorder, SetFileNameNamesTheNextRecording) {
  const testing::TempFolder folder;
  MetafileRecorder recorder;
  EXPECT_TRUE(recorder.SetFileName(folder.at("named.emf")));
  // No Open comes first: asking for the context starts the recording under the name just set.
  ASSERT_NE(recorder.RecordingDC(), nullptr);
  EXPECT_TRUE(recorder.Close());
  EXPECT_TRUE(path_exists(folder.at("named.emf").c_str()));
}

}  // namespace
}  // namespace orvik
