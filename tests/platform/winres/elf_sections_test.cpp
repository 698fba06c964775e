// Finding the compiled resources in an ELF file by section name, and the
// version block in them; and what damaged section tables answer.
#include "platform/winres/elf_sections.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/broken_files.h"

namespace orvik::platform::winres {
namespace {

using namespace orvik::testing;

// A small ELF file is built in memory, damaged in one header field at a time, and searched for its
// resource section. The OriginalFilename inside the version block serves as the probe: it comes
// back while the section can still be reached, and otherwise the answer is empty. Two more tests
// check how section names are compared and how the section count and name table index can move
// into section 0.
constexpr const char* kSection = ".orvik_res";
constexpr const char* kName = "\\StringFileInfo\\041104b0\\OriginalFilename";

ElfFile usual_file() {
  const Bytes block = version_block({{0x041104B0, {{u"OriginalFilename", u"Orvik.EXE"}}}});
  // The order matters: after the empty section 0, .text is 1, the resources are 2 and the name
  // table is 3. The tests use these indexes as plain numbers.
  return elf_file(
      {{".text", Bytes(40, 0x90)},
       {kSection, res_container({{kResourceString, 7, 0x0411, Bytes(12, 0)}, {kResourceVersion, 1, 0x0411, block}})}});
}

std::optional<std::string> original_filename(const Bytes& file) { return version_text_in(file, kName); }

TEST(ElfSections, BrokenFilesAnswerNothingAndStayInside) {
  const ElfFile usual = usual_file();
  const std::size_t resources_header = usual.section_headers_at + 2 * 64;
  // In the ELF header, 0x28 holds the section table's offset, 0x3A the size of one header, 0x3C
  // the count and 0x3E the name table's index. In a section header, +0 is the name offset, +4 the
  // type (8 means no bytes in the file), +0x18 the file offset and +0x20 the size.
  const FileEdit edits[] = {
      {"whole", [](Bytes&) {}, "Orvik.EXE"},
      {"not ELF", [](Bytes& b) { b[1] = 'X'; }, std::nullopt},
      {"big-endian", [](Bytes& b) { b[5] = 2; }, std::nullopt},
      {"cut inside the header", [](Bytes& b) { b.resize(0x30); }, std::nullopt},
      {"section table beyond the end", [](Bytes& b) { put32(b, 0x28, 0x7FFFFFF0); }, std::nullopt},
      {"section headers smaller than their fields", [](Bytes& b) { put16(b, 0x3A, 16); }, std::nullopt},
      {"section count beyond the table: the sections that fit are read", [](Bytes& b) { put16(b, 0x3C, 0xFFF0); },
       "Orvik.EXE"},
      {"cut inside the section table", [&](Bytes& b) { b.resize(resources_header + 10); }, std::nullopt},
      {"name table index out of range", [](Bytes& b) { put16(b, 0x3E, 200); }, std::nullopt},
      {"a name offset beyond the name table", [&](Bytes& b) { put32(b, resources_header, 0x7FFFFFFF); }, std::nullopt},
      {"section bytes beyond the end", [&](Bytes& b) { put32(b, resources_header + 0x18, 0x7FFFFFF0); }, std::nullopt},
      {"a section size of 2 GiB", [&](Bytes& b) { put32(b, resources_header + 0x20, 0x80000000); }, std::nullopt},
      {"a section without file bytes", [&](Bytes& b) { put32(b, resources_header + 4, 8); }, std::nullopt},
      {"the section's container cut short", [&](Bytes& b) { put32(b, resources_header + 0x20, 100); }, std::nullopt},
  };
  // Rows after "not ELF" expect the name again, so each edit has to start from undamaged bytes.
  expect_after_edits(usual.bytes, edits, kName);
}

TEST(ElfSections, ByExactName) {
  const ElfFile elf = usual_file();
  const auto text = find_elf_section(elf.bytes, ".text");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->size(), 40u);
  EXPECT_EQ((*text)[0], 0x90);
  // Neither a prefix of a section's name nor a longer name that starts with it may match.
  EXPECT_FALSE(find_elf_section(elf.bytes, ".tex"));
  EXPECT_FALSE(find_elf_section(elf.bytes, ".orvik_res2"));
  EXPECT_TRUE(find_elf_section(elf.bytes, ".shstrtab"));
}

TEST(ElfSections, ManySectionsKeepTheirCountInSectionZero) {
  ElfFile elf = usual_file();
  Bytes& b = elf.bytes;
  put16(b, 0x3C, 0);  // the count is in section 0's size
  // Four counts section 0 itself, .text, the resources and the name table, which is therefore
  // number 3 below.
  put32(b, elf.section_headers_at + 0x20, 4);
  put16(b, 0x3E, 0xFFFF);  // and the name table's index in its link
  put32(b, elf.section_headers_at + 0x28, 3);
  EXPECT_EQ(original_filename(b), "Orvik.EXE");
}

}  // namespace
}  // namespace orvik::platform::winres
