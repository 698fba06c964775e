// Reading the local files out of a drag's text/uri-list, and writing one.
#include "platform/posix/uri_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvik::platform::posix {
namespace {

using Files = std::vector<std::string>;

// Each row gives one list and the exact paths expected from it. The comparison is byte for byte,
// so no character set is applied: "%95%5C%FF" must come back as the three raw bytes 95 5C FF,
// though they are not valid UTF-8.
TEST(UriList, LocalFilesAreDecodedToTheirBytes) {
  const struct {
    const char* name;
    std::string list;
    Files files;
  } cases[] = {
      {"empty host", "file:///home/u/a.txt\r\n", {"/home/u/a.txt"}},
      {"localhost in any case", "file://localhost/a\r\nfile://LocalHost/b\r\n", {"/a", "/b"}},
      {"no authority", "file:/srv/x\r\n", {"/srv/x"}},
      {"scheme in any case", "FILE:///a\r\n", {"/a"}},
      {"order and duplicates kept", "file:///b\r\nfile:///a\r\nfile:///b\r\n", {"/b", "/a", "/b"}},
      {"escapes in either case", "file:///my%20file%2a%2A\r\n", {"/my file**"}},
      {"UTF-8 name", "file:///%E8%A1%A8.txt\r\n", {"/\xE8\xA1\xA8.txt"}},
      {"bytes that are not UTF-8", "file:///%95%5C%FF\r\n", {"/\x95\x5C\xFF"}},
      {"raw bytes above ASCII kept", "file:///\xE8\xA1\xA8\r\n", {"/\xE8\xA1\xA8"}},
      {"folder keeps its slash", "file:///data/sub/\r\n", {"/data/sub/"}},
      {"LF line ends", "file:///a\nfile:///b\n", {"/a", "/b"}},
      {"no final line end", "file:///a\r\nfile:///b", {"/a", "/b"}},
      {"comments and empty lines skipped", "# from a file manager\r\n\r\nfile:///a\r\n\n#file:///b\r\n", {"/a"}},
      {"escaped percent and hash", "file:///100%25%23\r\n", {"/100%#"}},
  };
  // Comparing whole vectors checks order, repeats and count together, so a reader that sorted or
  // merged paths would fail here.
  for (const auto& c : cases) EXPECT_EQ(local_files_in_uri_list(c.list), c.files) << c.name;
}

// A bad line is left out; the good lines around it still count.
TEST(UriList, BadOrForeignUrisAreLeftOut) {
  const struct {
    const char* name;
    std::string uri;
  } cases[] = {
      {"escaped NUL", "file:///a%00b"},
      {"escaped slash", "file:///a%2Fb"},
      {"escaped slash, lower case", "file:///a%2fb"},
      {"percent at the end", "file:///a%"},
      {"one digit at the end", "file:///a%4"},
      {"bad escape", "file:///a%G1"},
      {"bad second digit", "file:///a%4x"},
      {"host name", "file://server/share/a"},
      {"host like localhost", "file://localhost.example/a"},
      {"host with a port", "file://localhost:80/a"},
      {"host but no path", "file://localhost"},
      {"nothing after the scheme", "file:"},
      {"relative path", "file:a/b"},
      {"web address", "http://example.com/a"},
      {"scheme only looks alike", "files:///a"},
      {"raw control byte", std::string("file:///a\tb")},
      {"raw NUL", std::string("file:///a\0b", 11)},
      {"query", "file:///a?x=1"},
      {"fragment", "file:///a#part"},
      {"lone CR inside", "file:///a\rb"},
  };
  for (const auto& c : cases) {
    // The good lines on both sides show that a bad line neither ends the reading nor swallows its
    // neighbour. For the lone CR row they also show that CR alone ends no line: a split there
    // would add "/a" to the result.
    const std::string list = "file:///before\r\n" + c.uri + "\r\nfile:///after\r\n";
    // The parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(local_files_in_uri_list(list), (Files{"/before", "/after"})) << c.name;
  }
}

TEST(UriList, NothingLocalGivesNoFiles) {
  for (const std::string list : {std::string(), std::string("\r\n\r\n"), std::string("# only a comment\r\n"),
                                 std::string("http://a/b\r\nfile://host/c\r\n")}) {
    EXPECT_TRUE(local_files_in_uri_list(list).empty()) << list;
  }
}

// A million bytes of list, as many short lines and as one long name.
TEST(UriList, AMillionBytesAreRead) {
  std::string many;
  Files expected;
  while (many.size() < 1000000) {
    const std::string name = "/pictures/p" + std::to_string(expected.size()) + " x.jpg";
    many += "file:///pictures/p" + std::to_string(expected.size()) + "%20x.jpg\r\n";
    expected.push_back(name);
  }
  EXPECT_EQ(local_files_in_uri_list(many), expected);

  const std::string long_name(1000000, 'n');
  EXPECT_EQ(local_files_in_uri_list("file:///" + long_name + "\r\n"), Files{"/" + long_name});
  // The percent sign is the last byte and has no digits after it, so the whole line must be
  // dropped, not returned as a shortened name.
  const std::string escaped = "file:///" + std::string(999999, 'e') + "%";
  EXPECT_TRUE(local_files_in_uri_list(escaped).empty());
}

// The expected text fixes the written form: upper-case hex digits, CRLF after each URI, and a
// folder's final slash kept. For example "?" is byte 3F and becomes %3F. Empty, relative and
// NUL-holding paths are skipped, which leaves an empty list.
TEST(UriList, WrittenListsEscapeAllButUnreservedBytesAndSlash) {
  const struct {
    const char* name;
    Files paths;
    std::string list;
  } cases[] = {
      {"plain", {"/home/u/a.txt"}, "file:///home/u/a.txt\r\n"},
      {"unreserved kept", {"/A-Z_a.z~09"}, "file:///A-Z_a.z~09\r\n"},
      {"space, percent, hash, query", {"/a b%c#d?e"}, "file:///a%20b%25c%23d%3Fe\r\n"},
      {"reserved characters", {"/x:@!$&'()*+,;="}, "file:///x%3A%40%21%24%26%27%28%29%2A%2B%2C%3B%3D\r\n"},
      {"bytes above ASCII", {"/\xE8\xA1\xA8\x95\x5C"}, "file:///%E8%A1%A8%95%5C\r\n"},
      {"folder", {"/data/sub/"}, "file:///data/sub/\r\n"},
      {"order and duplicates", {"/b", "/a", "/b"}, "file:///b\r\nfile:///a\r\nfile:///b\r\n"},
      {"no URI names these", {"", "relative", std::string("/a\0b", 4)}, ""},
      {"nothing", {}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(uri_list_of_files(c.paths), c.list) << c.name;
}

TEST(UriList, WrittenListsReadBackAsTheSamePaths) {
  // These names break a list unless they are escaped: the CR LF would end the line early, "%"
  // would start an unfinished escape, and "#" and "?" would make the reader refuse the URI.
  Files paths = {"/plain", "/with space", "/100%", "/dir/", "/x\r\ny", "/#?", "/a/b/c"};
  std::string every_byte = "/";
  // Starts at 1 because a path holding NUL is left out of the written list, which would make the
  // comparison below fail.
  for (int byte = 1; byte < 256; ++byte) every_byte.push_back(static_cast<char>(byte));
  paths.push_back(every_byte);
  EXPECT_EQ(local_files_in_uri_list(uri_list_of_files(paths)), paths);
}

}  // namespace
}  // namespace orvik::platform::posix
