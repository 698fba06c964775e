/*
 * Checks how a path's title, extension, stripped form and replaced form are derived from it, using
 * one table in which each path stands beside its expected results. The rows are written with
 * backslashes, and native() turns these into the platform's separator in inputs and expected paths
 * alike, so one table serves both platforms.
 */
#include "files/derived_names.h"

#include <gtest/gtest.h>

#include "platform/separator.h"

namespace orvik {
namespace {

// The rows' paths with the platform's separator in place of '\\'.
std::string native(std::string path) {
  for (char& c : path) {
    if (c == '\\') c = platform::kPathSeparator;
  }
  return path;
}

TEST(DerivedNames, TitleExtensionStrippedAndReplaced) {
  const struct {
    const char* path;
    const char* title;
    const char* extension;
    const char* stripped;
    const char* replaced;  // with "emf"
  } cases[] = {
      {"C:\\a\\b.txt", "b", "txt", "C:\\a\\b", "C:\\a\\b.emf"},
      {"C:\\a\\archive.tar.gz", "archive.tar", "gz", "C:\\a\\archive.tar", "C:\\a\\archive.tar.emf"},
      {"C:\\a\\README", "README", "", "C:\\a\\README", "C:\\a\\README.emf"},
      {"C:\\a\\.profile", "", "profile", "C:\\a\\", "C:\\a\\.emf"},
      {"b.txt", "b", "txt", "\\b", "\\b.emf"},
      {"C:\\a\\", "", "", "C:\\a\\", "C:\\a\\.emf"},
      {"C:\\a\\x?.txt", "", "", "C:\\a\\", "C:\\a\\.emf"},
      {"C:\\a\\ ", "", "", "C:\\a\\", "C:\\a\\.emf"},
      {"C:/a/b.txt", "b", "txt", "C:/a\\b", "C:/a\\b.emf"},
  };
  // A path without a folder still gains a separator: "b.txt" strips to "\\b". A wildcard or blank
  // name counts as no name, which leaves just the folder.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string path = native(c.path);
    EXPECT_EQ(file_title(path), c.title);
    EXPECT_EQ(file_extension(path), c.extension);
    EXPECT_EQ(strip_extension(path), native(c.stripped));
    EXPECT_EQ(replace_extension(path, "emf"), native(c.replaced));
    // The new extension may bring its own dot; no second one is added.
    EXPECT_EQ(replace_extension(path, ".emf"), native(c.replaced));
    EXPECT_EQ(replace_extension(path.c_str(), "emf"), native(c.replaced));
    EXPECT_EQ(replace_extension(path, ""), strip_extension(path));
  }
}

}  // namespace
}  // namespace orvik
