/*
 * Checks how a time is turned into text by a pattern, with empty text as the answer when that
 * fails. The inputs are built from local calendar fields, so the expected texts do not depend on
 * the time zone.
 */
#include "files/time_stamps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace orvik {
namespace {

std::time_t local_time(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  // A tm counts years from 1900 and months from 0: March 2024 is stored as 124 and 2.
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  // With -1, mktime finds out itself whether daylight saving time applies.
  t.tm_isdst = -1;
  return std::mktime(&t);
}

TEST(FormatTime, ThePatternsInUse) {
  const std::time_t t = local_time(2024, 3, 5, 7, 8, 9);
  const struct {
    const char* pattern;
    const char* expected;
  } cases[] = {
      {"%Y%m%d", "20240305"},
      {"%H%M%S", "070809"},
      {"%Y/%m/%d %H:%M:%S", "2024/03/05 07:08:09"},
      {"%m%d_%H", "0305_07"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_time(t, c.pattern), c.expected) << c.pattern;
}

TEST(FormatTime, AtMost254CharactersElseEmpty) {
  const std::time_t t = local_time(2024, 3, 5, 12, 0, 0);
  // The limit is on the result, not the pattern: 250 characters and a year make 254 and fit, 251
  // make 255 and give empty text, not a shortened one.
  const struct {
    std::string pattern;
    std::string expected;
  } cases[] = {
      {std::string(254, 'x'), std::string(254, 'x')},
      {std::string(255, 'x'), ""},
      {std::string(250, 'x') + "%Y", std::string(250, 'x') + "2024"},
      {std::string(251, 'x') + "%Y", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(format_time(t, c.pattern.c_str()), c.expected) << c.pattern.size();
  EXPECT_EQ(format_time(t, nullptr), "");
}

TEST(FormatTime, NoLocalRepresentationGivesEmpty) {
  EXPECT_EQ(format_time(std::numeric_limits<std::time_t>::max(), "%Y"), "");
}

TEST(FormatNow, IsTheCurrentTime) {
  const std::string before = format_time(std::time(nullptr), "%Y%m%d%H%M");
  const std::string now = format_now("%Y%m%d%H%M");
  const std::string after = format_time(std::time(nullptr), "%Y%m%d%H%M");
  // The minute may change between the calls, so either neighbour will do.
  EXPECT_TRUE(now == before || now == after) << now;
  EXPECT_EQ(format_now(std::string(255, 'x').c_str()), "");
}

}  // namespace
}  // namespace orvik
