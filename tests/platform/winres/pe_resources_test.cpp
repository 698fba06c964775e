// Finding the version block in PE files, whole and broken by hand: headers
// cut short, resource directories that loop or point outside the file, data
// that claims more than the file holds, several version resources.
#include "platform/winres/pe_resources.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/broken_files.h"

namespace orvik::platform::winres {
namespace {

using namespace orvik::testing;

// Small PE files are built in memory, edited at offsets that the builder reports, and searched for
// the OriginalFilename in their version resource. The way there leads from the DOS header through
// the section table to a resource tree of type, name and language, then to a data entry with an
// address and a size. Damage along that way has to give an empty answer. The later tests settle
// which of several version resources is taken and cover the 32-bit header layout.
constexpr const char* kName = "\\StringFileInfo\\040904b0\\OriginalFilename";

Bytes block_naming(const std::u16string& name) { return version_block({{0x040904B0, {{u"OriginalFilename", name}}}}); }

std::optional<std::string> original_filename(const Bytes& file) { return version_text_in(file, kName); }

// A file with a string resource before the version resource.
PeFile usual_file() {
  // The version resource comes second on purpose: index 1 in data_entry_at, data_at and the root
  // directory's entries means this one.
  return pe_file({{kResourceString, 7, 0x0409, Bytes(20, 0)}, {kResourceVersion, 1, 0x0409, block_naming(u"a.exe")}});
}

// A resource directory has a 16-byte header followed by 8-byte entries, whose second half is the
// target. For entry 1 that is 16 + 8 + 4 = 28 bytes past the start of the resources.
std::size_t root_entry_target(const PeFile& pe, std::size_t entry) { return pe.resources_at + 16 + 8 * entry + 4; }

TEST(PeResources, BrokenFilesAnswerNothingAndStayInside) {
  const PeFile usual = usual_file();
  const std::size_t version_entry = usual.data_entry_at[1];
  // The field at 0x3C gives the PE header's position; 6 and 20 bytes into that header are the
  // section count and the optional header's size. In the 64-bit optional header the directory
  // count is at 108 and the directories start at 112, 8 bytes each. The resource directory is
  // number 2, at 112 + 16, so an optional header of 112 bytes or a count of 2 leaves it out.
  const FileEdit edits[] = {
      {"whole", [](Bytes&) {}, "a.exe"},
      {"no MZ", [](Bytes& b) { b[0] = 'X'; }, std::nullopt},
      {"cut inside the DOS header", [](Bytes& b) { b.resize(0x3E); }, std::nullopt},
      {"PE header beyond the end", [](Bytes& b) { put32(b, 0x3C, 0x7FFFFFF0); }, std::nullopt},
      {"cut inside the file header", [&](Bytes& b) { b.resize(usual.pe_header_at + 10); }, std::nullopt},
      {"cut inside the optional header", [&](Bytes& b) { b.resize(usual.optional_header_at + 100); }, std::nullopt},
      {"cut inside the section table", [&](Bytes& b) { b.resize(usual.section_table_at + 20); }, std::nullopt},
      {"cut inside the resource directory", [&](Bytes& b) { b.resize(usual.resources_at + 20); }, std::nullopt},
      {"cut inside the version block", [&](Bytes& b) { b.resize(usual.data_at[1] + 30); }, std::nullopt},
      {"unknown optional header", [&](Bytes& b) { put16(b, usual.optional_header_at, 0x107); }, std::nullopt},
      {"optional header too small for the resource directory",
       [&](Bytes& b) { put16(b, usual.pe_header_at + 20, 112); }, std::nullopt},
      {"too few data directories", [&](Bytes& b) { put32(b, usual.optional_header_at + 108, 2); }, std::nullopt},
      {"section count beyond the file", [&](Bytes& b) { put16(b, usual.pe_header_at + 6, 0xFFFF); }, std::nullopt},
      {"a type directory pointing back at the root",
       [&](Bytes& b) { put32(b, root_entry_target(usual, 1), 0x80000000); }, std::nullopt},
      {"a type directory pointing outside the file",
       [&](Bytes& b) { put32(b, root_entry_target(usual, 1), 0xFFFFFFF0); }, std::nullopt},
      {"a type entry that is data, not a directory",
       [&](Bytes& b) {
         // The top bit of a target marks a subdirectory, and the rest is an offset from the start
         // of the resources. This offset leaves the bit clear, so the type entry leads straight to
         // data where a directory of names is expected.
         put32(b, root_entry_target(usual, 1), static_cast<std::uint32_t>(version_entry - usual.resources_at));
       },
       std::nullopt},
      {"an entry count the directory cannot hold", [&](Bytes& b) { put16(b, usual.resources_at + 14, 0xFFFF); },
       std::nullopt},
      {"a data address that is a file offset, not an RVA",
       [&](Bytes& b) { put32(b, version_entry, static_cast<std::uint32_t>(usual.data_at[1])); }, std::nullopt},
      {"data claiming 2 GiB", [&](Bytes& b) { put32(b, version_entry + 4, 0x80000000); }, std::nullopt},
      {"data running past its section", [&](Bytes& b) { put32(b, version_entry + 4, 0x1000); }, std::nullopt},
      {"a section whose raw data lies beyond the file",
       [&](Bytes& b) { put32(b, usual.section_table_at + 20, 0x7FFFFF00); }, std::nullopt},
      {"no resource directory", [&](Bytes& b) { put32(b, usual.optional_header_at + 112 + 16, 0); }, std::nullopt},
  };
  expect_after_edits(usual.bytes, edits, kName);
}

TEST(PeResources, NameOneInItsFirstLanguageAmongSeveralVersionResources) {
  // Language 0x0411 is listed before 0x0409, so the expected answer tells the first language from
  // the lowest one. All three blocks use the string table 040904b0, whatever their resource
  // language, so kName fits each of them.
  const PeFile pe = pe_file({
      {kResourceVersion, 2, 0x0409, block_naming(u"two.exe")},
      {kResourceVersion, 1, 0x0411, block_naming(u"japanese.exe")},
      {kResourceVersion, 1, 0x0409, block_naming(u"english.exe")},
  });
  EXPECT_EQ(original_filename(pe.bytes), "japanese.exe");
  const auto two = find_pe_resource(pe.bytes, kResourceVersion, 2);
  ASSERT_TRUE(two);
  // The result is a view into the file's own bytes, not a copy, so the file has to outlive it.
  EXPECT_EQ(two->data(), pe.bytes.data() + pe.data_at[0]);
  EXPECT_FALSE(find_pe_resource(pe.bytes, kResourceVersion, 3));
}

TEST(PeResources, FilesWithoutAVersionResource) {
  EXPECT_FALSE(original_filename(pe_file({{kResourceString, 1, 0x0409, Bytes(8, 0)}}).bytes));
  // A version resource is present here, but under name 2, and the search for the version block
  // wants name 1.
  EXPECT_FALSE(original_filename(pe_file({{kResourceVersion, 2, 0x0409, block_naming(u"x")}}).bytes));
  EXPECT_FALSE(original_filename(Bytes{}));
  EXPECT_FALSE(original_filename(Bytes{'M', 'Z'}));
}

TEST(PeResources, ThePe32LayoutToo) {
  // A 32-bit optional header keeps its data directories 16 bytes earlier.
  PeFile pe = usual_file();
  Bytes& b = pe.bytes;
  put16(b, pe.optional_header_at, 0x10B);
  // This is the 64-bit position. The 16 directories of 8 bytes, 128 in all, move down to 96, with
  // their count just before them at 92. The optional header's stored size stays as it was, so the
  // section table is still found.
  const std::size_t directories = pe.optional_header_at + 112;
  Bytes moved(b.begin() + directories, b.begin() + directories + 128);
  std::copy(moved.begin(), moved.end(), b.begin() + directories - 16);
  put32(b, pe.optional_header_at + 92, 16);
  EXPECT_EQ(original_filename(b), "a.exe");
}

}  // namespace
}  // namespace orvik::platform::winres
