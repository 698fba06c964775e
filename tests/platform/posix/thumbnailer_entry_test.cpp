/*
 * Checks the two steps that turn a thumbnailer entry into a command: parsing splits Exec into
 * words and MimeType into a list, and expansion then fills the field codes into those words.
 * Because splitting comes first, blanks in a file name cannot create further arguments. Each step
 * has its own table of cases and is tested without the other.
 */
#include "platform/posix/thumbnailer_entry.h"

#include <gtest/gtest.h>

namespace orvik::platform::posix {
namespace {

using Words = std::vector<std::string>;

// Parsing leaves codes such as %s as they are. Inside quotes a backslash escapes a quote or
// another backslash, a line without an equals sign is skipped, and a MimeType of only semicolons
// counts as none.
TEST(ThumbnailerEntry, ReadsExecAndMimeTypesOfItsGroup) {
  struct Case {
    const char* name;
    std::string text;
    // No value means the whole entry must be refused, and types is then not compared.
    std::optional<Words> exec;
    Words types;
  } cases[] = {
      {"as packages write it",
       "[Thumbnailer Entry]\nTryExec=evince-thumbnailer\nExec=evince-thumbnailer -s %s %u %o\n"
       "MimeType=application/pdf;application/x-bzpdf;\n",
       Words{"evince-thumbnailer", "-s", "%s", "%u", "%o"}, {"application/pdf", "application/x-bzpdf"}},
      {"blanks, comments and CR LF", "# made by hand\r\n [Thumbnailer Entry] \r\nExec = a  %i   %o \r\nMimeType = x/y ; z/w\r\n",
       Words{"a", "%i", "%o"}, {"x/y", "z/w"}},
      {"quoted words", "[Thumbnailer Entry]\nExec=\"/opt/my tools/thumb\" \"a \\\"b\\\" \\\\ c\" %o\nMimeType=x/y\n",
       Words{"/opt/my tools/thumb", "a \"b\" \\ c", "%o"}, {"x/y"}},
      {"keys of other groups ignored",
       "[Desktop Entry]\nExec=wrong %o\nMimeType=a/b\n[Thumbnailer Entry]\nExec=right %o\nMimeType=c/d\n[Other]\nExec=late\n",
       Words{"right", "%o"}, {"c/d"}},
      {"no group", "Exec=a %o\nMimeType=x/y\n", std::nullopt, {}},
      {"no exec", "[Thumbnailer Entry]\nMimeType=x/y\n", std::nullopt, {}},
      {"empty exec", "[Thumbnailer Entry]\nExec=  \nMimeType=x/y\n", std::nullopt, {}},
      {"no mime types", "[Thumbnailer Entry]\nExec=a %o\nMimeType=;;\n", std::nullopt, {}},
      {"unterminated quote", "[Thumbnailer Entry]\nExec=\"a %o\nMimeType=x/y\n", std::nullopt, {}},
      {"line without equals", "[Thumbnailer Entry]\nExec a\nExec=b %o\nMimeType=x/y", Words{"b", "%o"}, {"x/y"}},
  };
  for (const Case& c : cases) {
    const std::optional<ThumbnailerEntry> entry = parse_thumbnailer_entry(c.text);
    // This has to stop the test on a mismatch, since c.exec is dereferenced below on the strength
    // of entry having a value.
    ASSERT_EQ(entry.has_value(), c.exec.has_value()) << c.name;
    if (!entry) continue;
    EXPECT_EQ(entry->exec, *c.exec) << c.name;
    EXPECT_EQ(entry->mime_types, c.types) << c.name;
  }
}

TEST(ThumbnailerEntry, FieldCodesBecomeWholeArgumentsNeverCommands) {
  // The path holds blanks and a semicolon yet must arrive as one argument. The URI holds percent
  // signs of its own, such as %20, which must not be expanded again.
  const ExecValues values{"/home/u/a b;rm -rf ~.pdf", "file:///home/u/a%20b%3Brm%20-rf%20~.pdf", "/tmp/o/t.png", 512};
  struct Case {
    const char* name;
    Words exec;
    std::optional<Words> expected;
  } cases[] = {
      {"each code", {"t", "-s", "%s", "%i", "%u", "%o"},
       Words{"t", "-s", "512", values.input_path, values.input_uri, values.output_path}},
      {"inside a word", {"t", "--size=%s", "--out=%o"}, Words{"t", "--size=512", "--out=/tmp/o/t.png"}},
      {"percent sign", {"t", "100%%", "%o"}, Words{"t", "100%", "/tmp/o/t.png"}},
      {"unknown code alone is dropped", {"t", "%f", "%o"}, Words{"t", "/tmp/o/t.png"}},
      {"unknown code beside text stays as the text", {"t", "x%f", "%o"}, Words{"t", "x", "/tmp/o/t.png"}},
      {"trailing percent kept", {"t", "a%", "%o"}, Words{"t", "a%", "/tmp/o/t.png"}},
      {"no output named", {"t", "%i"}, std::nullopt},
  };
  // Comparing the optionals directly covers refusal too: a command that does not name the output
  // gives no value. An unknown code expands to nothing, so "%f" alone leaves no argument while
  // "x%f" leaves "x".
  for (const Case& c : cases) EXPECT_EQ(expand_exec(c.exec, values), c.expected) << c.name;
}

}  // namespace
}  // namespace orvik::platform::posix
