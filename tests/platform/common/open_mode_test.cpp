/*
 * Runs parse_open_mode over a table of fopen-style mode strings and compares the result field by
 * field, so a failure names both the mode and the flag that differs. Malformed strings and a null
 * pointer are part of the table.
 */
#include "platform/common/open_mode.h"

#include <gtest/gtest.h>

namespace orvik::platform {
namespace {

TEST(OpenMode, ReadsTheModesFopenKnows) {
  struct Case {
    const char* mode;
    // The braces give valid, read, write, append, create and truncate in that order. Append modes
    // set append and leave write false; a refused mode must equal a default-built OpenMode.
    OpenMode parsed;
  } const cases[] = {
      {"r", {true, true, false, false, false, false}},
      {"rb", {true, true, false, false, false, false}},
      {"r+", {true, true, true, false, false, false}},
      {"rb+", {true, true, true, false, false, false}},
      {"r+b", {true, true, true, false, false, false}},
      {"w", {true, false, true, false, true, true}},
      {"wb", {true, false, true, false, true, true}},
      {"w+", {true, true, true, false, true, true}},
      {"a", {true, false, false, true, true, false}},
      {"ab", {true, false, false, true, true, false}},
      {"a+", {true, true, false, true, true, false}},
      {"ab+", {true, true, false, true, true, false}},
      {"", {}},
      {"x", {}},
      {"rw", {}},
      {"r++", {}},
      {"abb", {}},
      {"b", {}},
      {nullptr, {}},
  };
  for (const auto& c : cases) {
    const OpenMode got = parse_open_mode(c.mode);
    // Streaming a null char pointer is undefined, so the message needs a printable substitute.
    const char* name = c.mode != nullptr ? c.mode : "(null)";
    EXPECT_EQ(got.valid, c.parsed.valid) << name;
    EXPECT_EQ(got.read, c.parsed.read) << name;
    EXPECT_EQ(got.write, c.parsed.write) << name;
    EXPECT_EQ(got.append, c.parsed.append) << name;
    EXPECT_EQ(got.create, c.parsed.create) << name;
    EXPECT_EQ(got.truncate, c.parsed.truncate) << name;
  }
}

}  // namespace
}  // namespace orvik::platform
