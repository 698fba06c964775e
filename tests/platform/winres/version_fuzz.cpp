// The version reader on arbitrary bytes, as a whole file (PE or ELF) and as
// a bare version block: whatever it answers lies inside the input, and it
// always returns. Seeded with real program files.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/winres/elf_sections.h"
#include "platform/winres/pe_resources.h"
#include "platform/winres/res_file.h"
#include "platform/winres/version_block.h"
#include "platform/winres/version_resource.h"

namespace {

using namespace orvik::platform::winres;

// Arbitrary input is run through the file readers and the version block reader, and the process
// aborts when an answer breaks a rule, which the fuzzer reports as a crash. The entry point passes
// what it finds to read_block, which follows the translation to a string table and checks the
// entries there. Positions are checked against the whole input, since the results are views into
// it.
void require(bool condition) {
  if (!condition) std::abort();
}

// An empty part passes wherever it points, because an empty span need not point into the input at
// all.
bool inside(std::span<const std::uint8_t> part, std::span<const std::uint8_t> whole) {
  return part.empty() || (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

const char* const kNames[] = {"CompanyName", "FileDescription", "FileVersion", "OriginalFilename", "ProductName"};

void read_block(std::span<const std::uint8_t> block, std::span<const std::uint8_t> whole) {
  const auto root = find_version_entry(block, "\\");
  if (root) require(inside(root->value, whole));
  const auto translation = find_version_entry(block, "\\VarFileInfo\\Translation");
  // This table is tried when the block names no translation of at least four bytes.
  std::string prefix = "\\StringFileInfo\\040904b0\\";
  if (translation && translation->value.size() >= 4) {
    require(inside(translation->value, whole));
    static const char digits[] = "0123456789abcdef";
    const auto& v = translation->value;
    const unsigned words[] = {v[0] | unsigned{v[1]} << 8, v[2] | unsigned{v[3]} << 8};
    prefix = "\\StringFileInfo\\";
    for (unsigned word : words) {
      // Each word gives four lower-case hex digits, highest first: 0x0409 and 0x04B0 make
      // 040904b0, the key of the string table.
      for (int shift = 12; shift >= 0; shift -= 4) prefix += digits[(word >> shift) & 0xF];
    }
    prefix += "\\";
  }
  for (const char* name : kNames) {
    const auto entry = find_version_entry(block, prefix + name);
    if (!entry) continue;
    require(inside(entry->value, whole));
    const std::string text = version_entry_text(*entry);
    if (entry->type == kVersionBinary) {
      // Unconverted: a prefix of the value's own bytes.
      require(text.size() <= entry->value.size() &&
              text ==
                  std::string(entry->value.begin(), entry->value.begin() + static_cast<std::ptrdiff_t>(text.size())));
    } else {
      // One UTF-16 unit of two bytes becomes at most three bytes of UTF-8, and a surrogate pair
      // turns four bytes into four. An odd last byte is no unit, and the division drops it.
      require(text.size() <= entry->value.size() / 2 * 3);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  const auto block = find_version_block(input, ".orvik_res");
  if (block) {
    require(inside(*block, input));
    read_block(*block, input);
  }
  const auto strings = find_pe_resource(input, 6, 1);
  if (strings) require(inside(*strings, input));
  const auto text = find_elf_section(input, ".text");
  if (text) require(inside(*text, input));
  const auto compiled = find_resource(parse_res_file(input), kTypeVersion, 1);
  if (compiled) {
    require(inside(compiled->data, input));
    if (const auto trimmed = trim_version_block(compiled->data)) read_block(*trimmed, input);
  }
  // The input is also taken as a bare block, so that arbitrary bytes reach the entry reader
  // without a valid file around them.
  if (const auto trimmed = trim_version_block(input)) read_block(*trimmed, input);
  return 0;
}
