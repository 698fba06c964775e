/*
 * Runs Trace against a temporary folder and reads back the bytes of the hourly file it wrote. The
 * fixture replaces the calendar clock by its own `now`, so a test moves time by changing that
 * member and can work out the exact stamp and file name. The sleep function is replaced too, which
 * lets the failing case go through its waits at once and count them. The line-break table and the
 * subfolder test need no fixed time and stand outside the fixture.
 */
#include "trace/trace_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/path_primitives.h"
#include "files/system_folders.h"
#include "files/time_stamps.h"
#include "platform/clock.h"
#include "platform/separator.h"
#include "platform/text_encoding.h"
#include "support/native_files.h"
#include "trace/trace_folders.h"
#include "trace/trace_scene.h"
#include "trace/user_name.h"

namespace orvik {
namespace {

using testing::crlf_lines;
using testing::file_bytes;
using testing::tab_fields;

// The table amounts to one rule: a CR becomes the indent's first character and an LF becomes the
// rest. With "XYZ" a CR gives X and an LF gives YZ, so CR LF gives the whole XYZ; with the
// one-character "X" the LF vanishes.
TEST(FlattenLineBreaks, Table) {
  struct Case {
    const char* text;
    const char* indent;
    const char* flat;
  } const cases[] = {
      {"", "\t\t", ""},           {"plain", "\t\t", "plain"},   {"a\r\nb", "\t\t", "a\t\tb"},
      {"a\nb", "\t\t", "a\tb"},   {"a\rb", "\t\t", "a\tb"},     {"\n\r\r\n", "\t\t", "\t\t\t\t"},
      {"a\r\nb", "XYZ", "aXYZb"}, {"a\nb\rc", "XYZ", "aYZbXc"}, {"a\r\nb", "X", "aXb"},
      {"a\r\nb", "", "ab"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FlattenLineBreaks(c.text, c.indent), c.flat) << ::testing::PrintToString(c.text) << " " << c.indent;
  }
}

// A scene with a calendar clock that stands still at a time the test sets.
class TraceLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lambda reads `now` at each call, so a change made in the middle of a test takes effect
    // at the next entry.
    set_current_time_for_tests([this] { return now; });
    platform::set_clock_for_tests(nullptr, [this](std::uint32_t) { ++sleeps; });
  }
  // Both replacements hold a pointer to this fixture and must be taken out before it is destroyed.
  void TearDown() override {
    set_current_time_for_tests(nullptr);
    platform::set_clock_for_tests(nullptr, nullptr);
  }

  std::string stamp(std::time_t when) const { return format_time(when, "%Y/%m/%d %H:%M:%S"); }
  // The entry line Trace writes at `when`, without its CR LF.
  std::string entry(std::time_t when, const std::string& flat) const {
    return stamp(when) + "\t" + testing::program_name("trace_tests") + "\t" + flat;
  }

  testing::TraceScene scene;
  // 2024-03-15, mid-morning in every time zone's local time but a few.
  std::time_t now = 1710496800;
  int sleeps = 0;
};

TEST_F(TraceLogTest, ANewFileBeginsWithTheHeaderThenTheEntry) {
  ASSERT_TRUE(Trace(""));
  const std::vector<std::string> lines = crlf_lines(file_bytes(scene.hourly_file(now)));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], entry(now, ""));

  // Splitting keeps empty fields, so the ten positions are fixed: 2, 4, 6, 8 and 9 are there but
  // hold nothing.
  const std::vector<std::string> header = tab_fields(lines[0]);
  ASSERT_EQ(header.size(), 10u) << lines[0];
  EXPECT_EQ(header[0], stamp(now));
  EXPECT_EQ(header[1], CurrentUserName());
  EXPECT_FALSE(header[1].empty());
  EXPECT_EQ(header[3], scene.temp.path() + platform::kPathSeparator);
  EXPECT_EQ(header[5], current_dir());
  EXPECT_EQ(file_part(header[7]), testing::program_name("trace_tests"));
  for (const std::size_t empty : {2u, 4u, 6u, 8u, 9u}) EXPECT_EQ(header[empty], "") << empty;
}

TEST_F(TraceLogTest, LineBreaksInTheTextStayOnOneLine) {
  ASSERT_TRUE(Trace("first\r\nsecond\nthird"));
  const std::vector<std::string> lines = crlf_lines(file_bytes(scene.hourly_file(now)));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], entry(now, "first\t\tsecond\tthird"));
}

TEST_F(TraceLogTest, LaterEntriesOfTheHourGetNoHeader) {
  ASSERT_TRUE(Trace("one"));
  // One minute on is still the same hour: 10:00 becomes 10:01 in UTC, and zones off by 30 or 45
  // minutes do not cross an hour either.
  now += 60;
  ASSERT_TRUE(Trace("two"));
  const std::vector<std::string> lines = crlf_lines(file_bytes(scene.hourly_file(now)));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(tab_fields(lines[0]).size(), 10u);
  EXPECT_EQ(lines[1], entry(now - 60, "one"));
  EXPECT_EQ(lines[2], entry(now, "two"));
}

TEST_F(TraceLogTest, EachHourHasItsOwnFileAndHeader) {
  const std::time_t first = now;
  ASSERT_TRUE(Trace("one"));
  // An hour later the file name differs, as from 0315_10.txt to 0315_11.txt in UTC.
  now += 3600;
  ASSERT_TRUE(Trace("two"));
  ASSERT_NE(scene.hourly_file(first), scene.hourly_file(now));
  for (const auto& [when, text] : {std::pair{first, "one"}, std::pair{now, "two"}}) {
    const std::vector<std::string> lines = crlf_lines(file_bytes(scene.hourly_file(when)));
    ASSERT_EQ(lines.size(), 2u) << text;
    EXPECT_EQ(tab_fields(lines[0]).size(), 10u);
    EXPECT_EQ(lines[1], entry(when, text));
  }
}

// The file name holds month, day and hour but no year, so an entry can meet an earlier year's
// file. That file already has content, and the new entry follows it without a header.
TEST_F(TraceLogTest, AFileOfTheSameHourOfAnotherYearIsAppendedTo) {
  const std::string earlier = "2023/03/15 10:00:00\tolder entry\r\n";
  std::filesystem::create_directories(scene.mb_folder());
  ASSERT_TRUE(testing::write_native_file(scene.hourly_file(now), earlier));
  ASSERT_TRUE(Trace("new"));
  EXPECT_EQ(file_bytes(scene.hourly_file(now)), earlier + entry(now, "new") + "\r\n");
}

TEST_F(TraceLogTest, NoFileNoEntry) {
  // A folder where the hour's file should be: every try to open fails.
  std::filesystem::create_directories(scene.hourly_file(now));
  EXPECT_FALSE(Trace("lost"));
  // The opening is given up after 100 waits; the replaced sleep counts them without spending the
  // time.
  EXPECT_EQ(sleeps, 100);
  EXPECT_TRUE(std::filesystem::is_directory(scene.hourly_file(now)));
}

TEST_F(TraceLogTest, TheProgramsTextsArriveInTheAnsiCodePage) {
  const std::string message = platform::program_text("フォルダが作成できません");
  TraceLocked(message + "C:\\x");
  const std::vector<std::string> lines = crlf_lines(file_bytes(scene.hourly_file(now)));
  ASSERT_EQ(lines.size(), 2u);
  // The converted bytes must come back unchanged, the backslash of the path included.
  EXPECT_EQ(lines[1], entry(now, message + "C:\\x"));
}

TEST(WorkSubfolder, MakesTheFolderBelowVarnikTmp) {
  const testing::TraceScene scene;
  const std::string folder = WorkSubfolder("_trace_");
  // trace_folder() ends with a separator and the answer does not, so the last character is cut off
  // before comparing.
  EXPECT_EQ(folder, scene.trace_folder().substr(0, scene.trace_folder().size() - 1));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

}  // namespace
}  // namespace orvik
