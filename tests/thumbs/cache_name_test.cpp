// Cache names of items, below a temporary folder of the test's own: the
// kinds, the keys, the older picture layout and the fallback when a folder
// cannot be created.
#include "thumbs/cache_name.h"

#include <gtest/gtest.h>


#include "files/multibyte.h"
#include "files/path_primitives.h"
#include "platform/text_encoding.h"
#include "support/code_page_scope.h"
#include "support/file_checks.h"
#include "support/native_files.h"
#include "thumbs/cache_root.h"
#include "thumbs/cache_status.h"
#include "thumbs/network_drive.h"
#include "thumbs/sweep_registrations.h"

namespace orvik {
namespace {

using testing::CacheRoot;
using testing::CodePageScope;

// Told from the separator at run time, so both branches of a test are compiled on either platform.
const bool kLinux = platform::kPathSeparator == '/';

struct NameCase {
  std::string path;
  std::string below_cache;  // below Cache.tmp/CachMF, with '/'
};

// Pictures go below DIB with a size folder, metafiles below _MF under their own extension with no
// .emf added, the rest below Other. The extension folder is upper case while the key keeps its
// case: a.Png lies in PNG as C__pics_a.Png.emf. Without an extension that folder level is left
// out.
TEST(CacheName, KindsExtensionsAndSafeKeys) {
  const CacheRoot root;
  // 3 + 91 + 6 = 100 bytes, the longest path kept whole; the case with 92 x's has 101 and loses
  // its drive. long_path has 109 bytes and shrinks to its last three components.
  const std::string hundred = "C:\\" + std::string(91, 'x') + "\\a.txt";
  const std::string long_path = "C:\\" + std::string(90, 'r') + "\\gp\\par\\leaf.png";
  const NameCase cases[] = {
      {"C:\\docs\\memo.txt", "Other/TXT/C__docs_memo.txt.emf"},
      {"C:\\docs\\README", "Other/C__docs_README.emf"},
      {"C:\\docs\\plan.emf", "_MF/EMF/C__docs_plan.emf"},
      {"C:\\docs\\old.WMF", "_MF/WMF/C__docs_old.WMF"},
      {"C:\\pics\\a.JPG", "DIB/JPG/00256/C__pics_a.JPG.emf"},
      {"C:\\pics\\a.jpeg", "Other/JPEG/C__pics_a.jpeg.emf"},
      {"C:\\pics\\a.gif", "Other/GIF/C__pics_a.gif.emf"},
      {"C:\\pics\\a.Png", "DIB/PNG/00256/C__pics_a.Png.emf"},
      {"C:\\x\\a.???", "Other/___/C__x_a.___.emf"},
      {"C:\\d\\a\tb\nc\"d*e<f>g|h:i.txt", "Other/TXT/C__d_a.b.c.dxe(f)g.h_i.txt.emf"},
      {"C:\\d\\,;.txt", "Other/TXT/C__d_...txt.emf"},
      {"C:\\d\\", "Other/C__d_.emf"},
      {"\\\\\\\\", "Other/____.emf"},
      {"/", "Other/_.emf"},
      {"/home/u/pic.bmp", "DIB/BMP/00256/_home_u_pic.bmp.emf"},
      {"\\\\srv\\vol\\x.tif", "DIB/TIF/00256/__srv_vol_x.tif.emf"},
      {hundred, "Other/TXT/C__" + std::string(91, 'x') + "_a.txt.emf"},
      {"C:\\" + std::string(92, 'x') + "\\a.txt", "Other/TXT/" + std::string(92, 'x') + "_a.txt.emf"},
      {long_path, "DIB/PNG/00256/gp_par_leaf.png.emf"},
      {"/d/\xFF\xFE.txt", "Other/TXT/_d_\xFF\xFE.txt.emf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.path));
    const std::string name = CacheNameFor(c.path, 0);
    EXPECT_EQ(name, root.cached(c.below_cache));
    // Asking for a name has a side effect: the folders on the way to it are created, though the
    // file itself is not.
    EXPECT_TRUE(PassesFolderTest(dir_part(name))) << "its folder is there";
    EXPECT_FALSE(testing::present(name)) << "names only, nothing written";
  }
}

// Names are not unique, so a path cannot be recovered from one. Space, colon and both slashes all
// turn into an underscore, which makes "a b" and "a_b" meet, while case is kept and still
// separates A from a.
TEST(CacheName, SharedAndSeparateNames) {
  const CacheRoot root;
  EXPECT_EQ(CacheNameFor("C:\\a b\\x.png", 0), CacheNameFor("C:\\a_b\\x.png", 0));
  EXPECT_EQ(CacheNameFor("C:\\a:b\\x.png", 0), CacheNameFor("C:\\a/b\\x.png", 0));
  EXPECT_NE(CacheNameFor("C:\\A\\x.png", 0), CacheNameFor("C:\\a\\x.png", 0));
  // Long paths ending in the same three components (the grandparent on its
  // first 30 bytes) share one name.
  const std::string tail = std::string(31, 'g') + "\\p\\" + std::string(60, 'f') + ".txt";
  // Both grandparents are cut to 30 g's, which drops the 31st g here and the X there. The shared
  // key has 30 + 1 + 1 + 1 + 64 = 97 bytes, still under the 100 at which the grandparent would be
  // left out.
  EXPECT_EQ(CacheNameFor("C:\\one\\" + std::string(20, 'a') + "\\" + tail, 0),
            CacheNameFor("D:\\two\\" + std::string(30, 'b') + "\\" + std::string(30, 'g') + "X\\p\\" +
                             std::string(60, 'f') + ".txt",
                         0));
  // The same call, the same name.
  EXPECT_EQ(CacheNameFor("C:\\docs\\memo.txt", 0), CacheNameFor("C:\\docs\\memo.txt", 0));
}

// The trail byte 0x5C equals a backslash. Code that walked these names byte by byte would split
// them there or turn half a character into an underscore.
TEST(CacheName, DoubleByteCharactersStayWhole) {
  CodePageScope scope(kCodePageShiftJis);
  const CacheRoot root;
  const std::string omote = "\x95\x5C";
  const std::string so = "\x83\x5C";
  const std::string nou = "\x94\x5C";
  EXPECT_EQ(CacheNameFor("C:\\d\\" + omote + ".txt", 0), root.cached("Other/TXT/C__d_" + omote + ".txt.emf"));
  EXPECT_EQ(CacheNameFor("C:\\" + so + "\\" + nou + ".png", 0),
            root.cached("DIB/PNG/00256/C__" + so + "_" + nou + ".png.emf"));
  // An extension of double-byte characters is a folder of its own, its
  // trail bytes as they are; a trail byte 'a' is not raised.
  const std::string name = CacheNameFor("C:\\d\\x." + so + "\x83" "a", 0);
  EXPECT_EQ(name, root.cached("Other/" + so + "\x83" "a/C__d_x." + so + "\x83" "a.emf"));
  EXPECT_TRUE(PassesFolderTest(dir_part(name)));
}

TEST(CacheName, LoneLeadByteAtTheEndGivesAName) {
  CodePageScope scope(kCodePageShiftJis);
  const CacheRoot root;
  const std::string name = CacheNameFor("C:\\d\\a.txt\x95", 0);
  // Only the two ends are pinned: the name starts with the temporary folder and closes with the f
  // of .emf. How the stray byte appears in between is left open.
  EXPECT_EQ(name.compare(0, root.temp().size(), root.temp()), 0) << name;
  EXPECT_EQ(file_part(name).back(), 'f');
}

TEST(CacheName, SizeFolder) {
  const CacheRoot root;
  const struct {
    // The number is padded with zeros to five places and never cut, so 123456 keeps six digits. 0
    // and 10 both give 00256, while 11 is taken as it is. 0xFFFFFFFF is written as a signed -1,
    // the sign counting as one of the five places.
    unsigned size;
    const char* folder;
  } cases[] = {{0, "00256"}, {10, "00256"}, {11, "00011"}, {512, "00512"}, {123456, "123456"}, {0xFFFFFFFF, "-0001"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    EXPECT_EQ(CacheNameFor("C:\\p\\a.bmp", c.size), root.cached(std::string("DIB/BMP/") + c.folder + "/C__p_a.bmp.emf"));
  }
}

TEST(CacheName, OlderPictureLayoutAnswersOnlyWhileTheCurrentOneIsMissing) {
  const CacheRoot root;
  // At 109 bytes the path gives different keys in the two layouts: the current one shortens it,
  // the older one keeps it whole and has no extension folder.
  const std::string path = "C:\\" + std::string(90, 'r') + "\\gp\\par\\leaf.png";
  const std::string current = root.cached("DIB/PNG/00256/gp_par_leaf.png.emf");
  const std::string older = root.cached("DIB/00256/C__" + std::string(90, 'r') + "_gp_par_leaf.png.emf");
  EXPECT_EQ(CacheNameFor(path, 0), current);
  EXPECT_TRUE(PassesFolderTest(dir_part(older))) << "the older folder is made on the way";
  // The order of the steps matters: with neither file there the current name is given, with only
  // the older file the older name. That file is still on disk when the current one is written, so
  // the last check shows which of the two wins.
  ASSERT_TRUE(testing::write_native_file(older, "old"));
  EXPECT_EQ(CacheNameFor(path, 0), older);
  ASSERT_TRUE(testing::write_native_file(current, "new"));
  EXPECT_EQ(CacheNameFor(path, 0), current);
}

// Only Z: is a network drive; any other letter reports 3, a fixed disk. RemoteName ignores its
// argument, so the drive type alone tells C: apart from Z:.
class FakeDrives final : public platform::NetworkDrives {
 public:
  unsigned DriveType(const std::string& drive) const override {
    return drive == "Z:" ? platform::kDriveRemote : 3u;
  }
  std::string RemoteName(const std::string&) const override { return "\\\\srv\\vol"; }
};

TEST(CacheName, DriveLetterAndNetworkPathShareOneName) {
  const CacheRoot root;
  const FakeDrives drives;
  // drives is declared first and so outlives the object built on it.
  const NetworkDrivesInUse in_use(drives);
  // Z: is replaced by the share before the key is made, so Z:\dir\x.png is named as
  // \\srv\vol\dir\x.png.
  EXPECT_EQ(CacheNameFor("Z:\\dir\\x.png", 0), CacheNameFor("\\\\srv\\vol\\dir\\x.png", 0));
  EXPECT_EQ(CacheNameFor("Z:\\dir\\x.png", 0), root.cached("DIB/PNG/00256/__srv_vol_dir_x.png.emf"));
  EXPECT_EQ(CacheNameFor("Z:\\dir\\plan.emf", 0), root.cached("_MF/EMF/__srv_vol_dir_plan.emf"));
  EXPECT_EQ(CacheNameFor("C:\\dir\\x.png", 0), root.cached("DIB/PNG/00256/C__dir_x.png.emf"));
}

TEST(CacheName, FolderThatCannotBeMadeFallsBackToTheTemporaryFolder) {
  const CacheRoot root("temp");
  ASSERT_TRUE(testing::make_native_folder(root.temp()));
  // A plain file holding the name Cache.tmp keeps the folder of that name from being created.
  ASSERT_TRUE(testing::write_native_file(root.at("Cache.tmp"), "in the way"));
  // The fallback appends the key straight to "Cache.tmp" with no separator, so the result is a
  // file beside the obstacle. Kind, extension and size folders are all dropped, for pictures too.
  const std::string expected = root.at("Cache.tmpC__docs_memo.txt.emf");
  EXPECT_EQ(CacheNameFor("C:\\docs\\memo.txt", 0), expected);
  EXPECT_EQ(CacheNameFor("C:\\docs\\memo.txt", 0), expected);
  const std::string message = platform::program_text("フォルダが作成できません") + root.at("Cache.tmp") + "\r";
  // A failure is not remembered: the second call tries again and leaves its own entry. The count
  // is taken before the picture's call below, which meets the same obstacle.
  EXPECT_EQ(testing::trace_entries(root, message), 2u) << "one entry per attempt";
  EXPECT_EQ(CacheNameFor("C:\\p\\a.png", 0), root.at("Cache.tmpC__p_a.png.emf"));
  // The temporary folder and the one above it are the user's, never the exit
  // sweep's to remove: a name that fell back into them registers neither.
  const std::string temp = strip_last_sep(root.temp());
  // A true answer stands for a folder that was not registered before, so these calls would fail
  // had the fallback registered either one.
  EXPECT_TRUE(cache_registrations().Register(temp));
  EXPECT_TRUE(cache_registrations().Register(dir_part(temp)));
}

TEST(CacheName, MissingTemporaryFolderIsMade) {
  // Two levels are missing here, so the parent has to be made as well.
  const CacheRoot root("missing/deeper");
  EXPECT_EQ(CacheNameFor("C:\\docs\\memo.txt", 0), root.cached("Other/TXT/C__docs_memo.txt.emf"));
  EXPECT_TRUE(PassesFolderTest(root.cached("Other/TXT")));
}

TEST(CacheName, TemporaryFolderThatIsAFileGivesAName) {
  const CacheRoot root("file");
  ASSERT_TRUE(testing::write_native_file(root.folder().at("file"), "not a folder"));
  // No folder can exist below a file, yet the caller still gets the usual fallback name, and the
  // file in the way keeps its content.
  EXPECT_EQ(CacheNameFor("C:\\docs\\memo.txt", 0), root.at("Cache.tmpC__docs_memo.txt.emf"));
  EXPECT_EQ(testing::file_bytes(root.folder().at("file")), "not a folder");
}

// Linux without a cache folder of the user's (no XDG_CACHE_HOME, no HOME):
// the working folders' stand-in from TMP, never a path relative to
// wherever the program was started.
TEST(CacheName, WithoutAUserCacheFolderTheStandInIsUsed) {
  if (!kLinux) GTEST_SKIP() << "Windows always has a temporary folder";
  const testing::TempFolder folder;
  const testing::EnvironmentScope environment(
      {{"XDG_CACHE_HOME", std::nullopt}, {"HOME", std::nullopt}, {"TMP", folder.path()}});
  EXPECT_EQ(CacheNameFor("/docs/memo.txt", 0), folder.at("Cache.tmp/CachMF/Other/TXT/_docs_memo.txt.emf"));
}

// Folders whose names only Linux can hold: Windows falls back.
TEST(CacheName, EmptyPathAndNamesWithoutSeparator) {
  const CacheRoot root;
  // A path without a separator has this mask as its extension, so "" and "memo.txt" share one
  // folder. The folder name is raised to upper case but keeps its question marks, whereas the key
  // has them replaced: b?c gives the folder B?C and a key ending in b_c.
  const std::string mask_folder = "????????.???";
  const struct {
    const char* path;
    std::string folder;
    const char* key;
  } cases[] = {{"", mask_folder, ""}, {"memo.txt", mask_folder, "memo.txt"}, {"C:\\x\\a.b?c", "B?C", "C__x_a.b_c"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string name = CacheNameFor(c.path, 0);
    if (kLinux) {
      EXPECT_EQ(name, root.cached("Other/" + c.folder + "/" + c.key + ".emf"));
    } else {
      // With the empty path the key is empty too, which leaves just Cache.tmp.emf.
      EXPECT_EQ(name, root.at(std::string("Cache.tmp") + c.key + ".emf"));
    }
  }
}

}  // namespace
}  // namespace orvik
