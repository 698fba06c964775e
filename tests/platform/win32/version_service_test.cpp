// The system's version service and Orvik's own reader of version blocks
// (the one the Linux build uses) give the same answers for real files: the
// system's libraries and this suite's own program file.
#include "platform/version_service.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "files/system_folders.h"
#include "platform/winres/version_block.h"
#include "platform/winres/version_resource.h"
#include "support/native_files.h"
#include "support/temp_folder.h"
#include "support/version_images.h"

namespace orvik {
namespace {

// The names looked up in both readers; a name that a file lacks is compared too, as missing on
// both sides.
const char* const kNames[] = {"Comments",     "CompanyName",    "FileDescription", "FileVersion",
                              "InternalName", "LegalCopyright", "LegalTrademarks", "OriginalFilename",
                              "PrivateBuild", "ProductName",    "ProductVersion",  "SpecialBuild"};

// A value as either reader sees it: missing, empty by its length, or a text.
struct Reading {
  // The defaults describe a missing value, so an empty pair of braces stands for "not found" in
  // the readers and in the expected results.
  bool found = false;
  // Set when the stored length is 0. A value whose length counts just a closing NUL is found with
  // an empty text, yet this stays false.
  bool empty_length = false;
  std::string text;
  // Compares all three fields, so a value of length 0 does not equal one that merely has an empty
  // text.
  bool operator==(const Reading&) const = default;
};

// Lets a failed expectation print readable values. Texts are quoted, so a text that reads missing
// can be told from a missing value.
std::ostream& operator<<(std::ostream& out, const Reading& r) {
  return out << (r.found ? (r.empty_length ? "empty" : "\"" + r.text + "\"") : "missing");
}

// Four lower-case hex digits each: 0x0409 and 0x04B0 give \StringFileInfo\040904b0\. That is 25
// characters and a NUL, which fits the 32 bytes.
std::string prefix_of(std::uint16_t language, std::uint16_t code_page) {
  char text[32] = {};
  std::snprintf(text, sizeof text, "\\StringFileInfo\\%04x%04x\\", language, code_page);
  return text;
}

// Reads a file through the platform's version functions. The constructor loads the block and works
// out the prefix of the string table; read() then adds a name to that prefix. An empty prefix
// means that the block or a usable translation was not found.
class ServiceReader {
 public:
  // The order matters: the size call comes first, as its handle and size go into the read, and the
  // buffer must be sized before it is filled.
  explicit ServiceReader(const std::string& path) {
    std::uint32_t handle = 0;
    const std::uint32_t size = platform::version_block_size(path, handle);
    // The buffer gets twice the reported size, while the read below is still told the single size:
    // 500 reported bytes give a buffer of 1000.
    buffer_.resize(std::size_t{2} * size);
    if (size == 0 || !platform::read_version_block(path, handle, size, buffer_)) return;
    const auto translation = platform::query_version_data(buffer_, "\\VarFileInfo\\Translation");
    // One translation is a language and a code page of two bytes each, so fewer than 4 bytes
    // cannot name a table.
    if (!translation || translation->bytes.size() < 4) return;
    const auto& b = translation->bytes;
    // Low byte first, and only the first pair: 09 04 B0 04 gives 0x0409 and 0x04B0. The casts
    // matter if the bytes are held as signed char, where B0 would be widened with its sign and
    // spoil the high byte.
    prefix_ = prefix_of(static_cast<std::uint8_t>(b[0]) | static_cast<std::uint8_t>(b[1]) << 8,
                        static_cast<std::uint8_t>(b[2]) | static_cast<std::uint8_t>(b[3]) << 8);
  }
  const std::string& prefix() const { return prefix_; }
  Reading read(const char* name) {
    // With an empty prefix this asks for the bare name.
    const auto value = platform::query_version_text(buffer_, prefix_ + name);
    if (!value) return {};
    return {true, value->length == 0, value->length == 0 ? "" : value->bytes};
  }

 private:
  std::vector<std::uint8_t> buffer_;
  std::string prefix_;
};

// Reads the same file with Orvik's own parser, in the same steps as ServiceReader and with the
// same meaning of an empty prefix, so that the two can be compared field by field.
class OwnReader {
 public:
  explicit OwnReader(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(in), {});
    const auto block = platform::winres::find_version_block(bytes_, ".orvik_res");
    if (!block) return;
    // A view, not a copy: bytes_ is filled before this is set and is not changed afterwards.
    block_ = *block;
    const auto translation = platform::winres::find_version_entry(block_, "\\VarFileInfo\\Translation");
    if (!translation || translation->value.size() < 4) return;
    const auto& v = translation->value;
    prefix_ = prefix_of(v[0] | v[1] << 8, v[2] | v[3] << 8);
  }
  const std::string& prefix() const { return prefix_; }
  Reading read(const char* name) const {
    const auto entry = platform::winres::find_version_entry(block_, prefix_ + name);
    if (!entry) return {};
    // Taken from the stored length, not from the text, to match how ServiceReader decides it.
    const bool empty = entry->value_length == 0;
    // Binary data stays as stored, as the service leaves it; texts are
    // UTF-8 here and ANSI from the service.
    const std::string text = platform::winres::version_entry_text(*entry);
    const bool binary = entry->type == platform::winres::kVersionBinary;
    return {true, empty, empty ? "" : binary ? text : testing::ansi_from_utf8(text)};
  }

 private:
  std::vector<std::uint8_t> bytes_;
  std::span<const std::uint8_t> block_;
  std::string prefix_;
};

std::string system_folder() {
  // Zeroed, so that a failed call gives an empty text and not stray bytes.
  char buffer[MAX_PATH] = {};
  ::GetSystemDirectoryA(buffer, MAX_PATH);
  return buffer;
}

// Files whose version resource comes in one language, and files without
// one. With several languages (kernel32.dll has dozens) the service picks
// the user's, where the file reader takes the first one listed.
TEST(Win32VersionService, AgreesWithOrviksOwnReader) {
  const std::string system = system_folder() + "\\";
  const struct {
    std::string file;
    bool has_version;
  } cases[] = {
      {module_path(), true},           {system + "user32.dll", true}, {system + "shell32.dll", true},
      {system + "version.dll", true},  {system + "lz32.dll", true},   {system + "gdi32.dll", true},
      {system + "comctl32.dll", true}, {system + "ntdll.dll", true},  {system + "cmd.exe", false},
      {system + "notepad.exe", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ServiceReader service(c.file);
    const OwnReader own(c.file);
    // The prefix is the sign of a version: it must be empty exactly for the files listed without
    // one.
    EXPECT_EQ(service.prefix().empty(), !c.has_version);
    EXPECT_EQ(own.prefix(), service.prefix());
    int found = 0;
    for (const char* name : kNames) {
      const Reading expected = service.read(name);
      EXPECT_EQ(own.read(name), expected) << name;
      found += expected.found ? 1 : 0;
    }
    // Guards against two readers that agree only because both find nothing: a file with a version
    // must give at least three of the names, one without it fewer.
    EXPECT_EQ(found >= 3, c.has_version);
  }
}

// Blocks as other writers leave them: string tables and strings with types
// and value lengths the format does not expect. The service decides what a
// file says; Orvik's reader must find the same, or miss the same.
TEST(Win32VersionService, AgreesOnTypesAndValueLengthsWrittenByOthers) {
  using testing::Bytes;
  using testing::VersionNode;
  // Each case edits a freshly built, well-formed table before it is encoded. stored_value_length
  // sets the length written in the block apart from the bytes really there, which is how a length
  // can count characters, count bytes or claim a value that does not exist.
  struct Case {
    const char* what;
    std::function<void(VersionNode& table)> edit;
    Reading original_filename;  // what the service is seen to answer
  } const cases[] = {
      {"as written by the resource compiler", [](VersionNode&) {}, {true, false, "viewer.exe"}},
      {"a table of type 2 with a value of 4 characters before its strings",
       [](VersionNode& table) {
         // Eight bytes are four UTF-16 characters, so the stored 4 counts characters here.
         table.type = 2;
         table.value = Bytes(8, 'A');
         table.stored_value_length = 4;
       },
       {true, false, "viewer.exe"}},
      {"a table of type 0 with a value of 4 bytes",
       [](VersionNode& table) {
         // The same stored 4 now counts bytes, since type 0 means binary, and the value is four
         // bytes long.
         table.type = 0;
         table.value = Bytes(4, 'A');
         table.stored_value_length = 4;
       },
       {true, false, "viewer.exe"}},
      {"a table of type 1 with a value of 2 characters",
       [](VersionNode& table) {
         table.value = Bytes(4, 'A');
         table.stored_value_length = 2;
       },
       {true, false, "viewer.exe"}},
      {"a table claiming a value that is not there hides its strings",
       [](VersionNode& table) { table.stored_value_length = 4; },
       {}},
      {"a string of type 2 counts characters",
       [](VersionNode& table) {
         // Child 1 is OriginalFilename. Its ten characters and the closing NUL make 11.
         table.children[1].type = 2;
         table.children[1].stored_value_length = 11;
       },
       {true, false, "viewer.exe"}},
      {"a Japanese string of type 0xFFFF",
       [](VersionNode& table) {
         // The expected text has two Shift-JIS bytes for each of the five katakana, so this case
         // counts on a Japanese ANSI code page.
         table.children[1] = testing::text_entry(u"OriginalFilename", u"\u30aa\u30eb\u30f4\u30a3\u30af.exe");
         table.children[1].type = 0xFFFF;
       },
       {true, false, "\x83\x49\x83\x8b\x83\x94\x83\x42\x83\x4e.exe"}},
      {"a string of type 0 is binary: the service hands out its bytes unconverted",
       [](VersionNode& table) {
         // Unconverted UTF-16 has a zero byte after the v, so read as a byte text it ends after
         // one character.
         table.children[1].type = 0;
         table.children[1].stored_value_length = 11;
       },
       {true, false, "v"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The edits reach strings by position: 0 is CompanyName, 1 OriginalFilename, 2 ProductName.
    // ProductName follows the edited string, so it also shows whether a reader steps over that one
    // correctly.
    VersionNode table = testing::string_table(u"040904b0", {testing::text_entry(u"CompanyName", u"Orvik"),
                                                            testing::text_entry(u"OriginalFilename", u"viewer.exe"),
                                                            testing::text_entry(u"ProductName", u"Viewer")});
    c.edit(table);
    // The translation pair has to match the table's name, 040904b0, or the prefix would lead to no
    // table.
    const Bytes block = testing::encode(
        testing::version_root({testing::string_file_info({table}),
                               testing::var_file_info({testing::translation_entry({{0x0409, 0x04B0}})})}));
    testing::TempFolder tmp;
    const std::string file = tmp.at("other.dll");
    ASSERT_TRUE(testing::write_bytes(file, testing::pe_file({{testing::kResourceVersion, 1, 0x0409, block}}).bytes));
    ServiceReader service(file);
    const OwnReader own(file);
    // Stops here on a mismatch, because the reads below all build on this prefix.
    ASSERT_EQ(service.prefix(), "\\StringFileInfo\\040904b0\\");
    EXPECT_EQ(own.prefix(), service.prefix());
    // Pins the service's own answer first; the loop then compares all twelve names, nine of which
    // the table never had.
    EXPECT_EQ(service.read("OriginalFilename"), c.original_filename);
    for (const char* name : kNames) EXPECT_EQ(own.read(name), service.read(name)) << name;
  }
}

TEST(Win32Locations, LongPathsAndTheSharedDocuments) {
  const std::string shared = special_folder(kCommonDocuments);
  EXPECT_NE(shared.find("Documents"), std::string::npos) << shared;
  // The call gives this value for a path that does not exist, so the folder must really be there.
  EXPECT_NE(::GetFileAttributesA(shared.c_str()), INVALID_FILE_ATTRIBUTES);

  testing::TempFolder tmp;
  // Blanks and a four-letter extension do not fit the 8.3 form, so the short path has to differ
  // from this one.
  const std::string long_form = tmp.write_file("a rather long file name.text");
  char short_form[MAX_PATH] = {};
  ASSERT_NE(::GetShortPathNameA(long_form.c_str(), short_form, MAX_PATH), 0u);
  // If both forms were equal, the check of long_path below would prove nothing.
  ASSERT_NE(std::string(short_form), long_form);
  EXPECT_EQ(long_path(short_form), long_form);
  // A path with no file behind it comes back unchanged.
  EXPECT_EQ(long_path(tmp.at("missing.txt")), tmp.at("missing.txt"));
}

}  // namespace
}  // namespace orvik
