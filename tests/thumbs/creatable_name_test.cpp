// Names the file system could never create are shortened, the same way
// every time; every other name stays exactly as it is.
#include "thumbs/creatable_name.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "files/multibyte.h"
#include "files/path_primitives.h"
#include "platform/separator.h"
#include "support/code_page_scope.h"
#include "support/native_files.h"
#include "support/temp_folder.h"

namespace orvik {
namespace {

using testing::CodePageScope;

constexpr platform::NameLimits kLinux{255, 4095, false};
constexpr platform::NameLimits kWindows{255, 259, true};

std::size_t characters(const std::string& text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); i += char_length(text, i)) ++n;
  return n;
}

std::size_t measure(const std::string& text, const platform::NameLimits& limits) {
  return limits.per_character ? characters(text) : text.size();
}

bool on_boundary(const std::string& text, std::size_t at) {
  std::size_t i = 0;
  while (i < at) i += char_length(text, i);
  return i == at;
}

std::string leaf_of(const std::string& name) { return file_part(name); }

TEST(CreatableName, NamesThatCanExistStayWhole) {
  const std::string folder = "/home/u/.cache/Cache.tmp/CachMF/Other/TXT/";
  const std::string at_limit = folder + std::string(251, 'f') + ".emf";  // leaf of 255 bytes
  EXPECT_EQ(CreatableName(at_limit, kLinux), at_limit);
  EXPECT_EQ(CreatableName(folder + "a.txt.emf", kLinux), folder + "a.txt.emf");

  const std::string win_folder = "C:\\Users\\u\\AppData\\Local\\Temp\\Cache.tmp\\CachMF\\Other\\TXT\\";
  const std::string win_at_limit = win_folder + std::string(259 - win_folder.size() - 4, 'f') + ".emf";
  ASSERT_EQ(win_at_limit.size(), 259u);
  EXPECT_EQ(CreatableName(win_at_limit, kWindows), win_at_limit);
  // 300 bytes, but 165 characters in Shift-JIS.
  CodePageScope scope(kCodePageShiftJis);
  std::string kanji;
  for (int i = 0; i < 60; ++i) kanji += "\x95\x5C";
  const std::string wide = win_folder + kanji + ".emf";
  EXPECT_EQ(CreatableName(wide, kWindows), wide);
}

struct TooLongCase {
  std::string name;
  platform::NameLimits limits;
  int code_page;
};

TEST(CreatableName, TooLongNamesFitTheLimitsExactlyAndKeepTheirExtension) {
  const std::string folder = "/home/u/.cache/Cache.tmp/CachMF/Other/TXT/";
  const std::string win_folder = "C:\\Users\\u\\AppData\\Local\\Temp\\Cache.tmp\\CachMF\\_MF\\WMF\\";
  std::string kanji;
  for (int i = 0; i < 210; ++i) kanji += "\x95\x5C";
  const TooLongCase cases[] = {
      {folder + std::string(252, 'f') + ".emf", kLinux, kCodePageUtf8},
      {folder + std::string(1000, 'f') + ".emf", kLinux, kCodePageUtf8},
      {folder + std::string(300, 'f'), kLinux, kCodePageUtf8},
      // A three-byte character must not be cut in two.
      {folder + std::string(250, 'f') + "\xE8\xA1\xA8\xE8\xA1\xA8.emf", kLinux, kCodePageUtf8},
      {"/" + std::string(4000, 'd') + "/" + std::string(200, 'f') + ".emf", kLinux, kCodePageUtf8},
      {win_folder + std::string(250, 'f') + ".WMF", kWindows, kCodePageShiftJis},
      {win_folder + kanji + ".emf", kWindows, kCodePageShiftJis},
      {win_folder + std::string(300, 'f') + ".emf", kWindows, kCodePageShiftJis},
  };
  for (const auto& c : cases) {
    CodePageScope scope(c.code_page);
    SCOPED_TRACE(c.name.substr(0, 60) + "... " + std::to_string(c.name.size()) + " bytes");
    const std::string fitted = CreatableName(c.name, c.limits);
    const std::string leaf = leaf_of(fitted);
    EXPECT_LE(measure(leaf, c.limits), c.limits.leaf);
    EXPECT_LE(measure(fitted, c.limits), c.limits.path);
    // Shortened as little as it takes: either limit reached, or one
    // character short of it because the next one would cross it.
    const std::size_t leaf_gap = c.limits.leaf - measure(leaf, c.limits);
    const std::size_t path_gap = c.limits.path - measure(fitted, c.limits);
    EXPECT_LE(std::min(leaf_gap, path_gap), 2u);
    EXPECT_EQ(fitted.substr(0, fitted.size() - leaf.size()), c.name.substr(0, c.name.size() - leaf_of(c.name).size()));
    if (c.name[c.name.size() - 4] == '.') EXPECT_EQ(fitted.substr(fitted.size() - 4), c.name.substr(c.name.size() - 4));
    // The start of the leaf, cut between characters, then the hash.
    const std::size_t tilde = leaf.rfind('~');
    ASSERT_NE(tilde, std::string::npos);
    EXPECT_EQ(leaf_of(c.name).compare(0, tilde, leaf, 0, tilde), 0);
    EXPECT_TRUE(on_boundary(leaf_of(c.name), tilde));
    EXPECT_EQ(CreatableName(c.name, c.limits), fitted);
    EXPECT_EQ(CreatableName(fitted, c.limits), fitted);
  }
}

TEST(CreatableName, LongNamesThatDifferLateStayApart) {
  const std::string folder = "/c/Cache.tmp/CachMF/Other/TXT/";
  std::set<std::string> names;
  for (char last : {'a', 'b', 'c', 'd'}) names.insert(CreatableName(folder + std::string(400, 'f') + last + ".emf", kLinux));
  EXPECT_EQ(names.size(), 4u);
}

TEST(CreatableName, FolderWithoutRoomLeavesTheNameAlone) {
  const std::string name = "C:\\" + std::string(270, 'd') + "\\a.emf";
  EXPECT_EQ(CreatableName(name, kWindows), name);
}

// The platform's limits are the real ones: a name at them can be created,
// and the mended names can. On Linux two past them cannot; Wine's C run
// time holds paths longer than MAX_PATH, which Windows does not, so there
// that half is not asked.
TEST(CreatableName, PlatformLimitsMatchTheFileSystem) {
  const testing::TempFolder root;
  const platform::NameLimits& limits = platform::kNameLimits;
  const std::string folder = root.path() + platform::kPathSeparator;
  const std::size_t fill = limits.per_character ? limits.path - folder.size() : limits.leaf;
  ASSERT_GT(fill, 8u);
  const std::string fits = folder + std::string(fill - 4, 'f') + ".emf";
  const std::string one_past = folder + std::string(fill - 3, 'f') + ".emf";
  const std::string two_past = folder + std::string(fill - 2, 'f') + ".emf";
  EXPECT_TRUE(testing::write_native_file(fits, "x"));
  if (platform::kPathSeparator == '/') EXPECT_FALSE(testing::write_native_file(two_past, "x"));
  EXPECT_EQ(CreatableName(fits), fits);
  for (const std::string& past : {one_past, two_past}) {
    const std::string mended = CreatableName(past);
    EXPECT_NE(mended, past);
    EXPECT_TRUE(testing::write_native_file(mended, "x")) << mended;
  }
}

}  // namespace
}  // namespace orvik
