/*
 * Builds little-endian byte images: version blocks from a tree of VersionNode, and PE, ELF and
 * .res files around given data. version_block assembles a tree with the entry helpers and encode
 * flattens it recursively; the result can serve as the data of a Resource, which pe_file and
 * res_container lay out. Blocks and resource sections align their parts from the start of their
 * own buffer, so each is built in a fresh one. pe_file and elf_file also report where their
 * structures lie, which gives put16 and put32 the offsets to overwrite.
 */
#include "support/version_images.h"

#include <algorithm>

#include "support/native_files.h"

namespace orvik::testing {
namespace {

// Alignment counts from the start of `out`, and nothing is added when the size already fits: 30
// bytes grow to 32 for unit 4, while 32 stay 32.
void pad_to(Bytes& out, std::size_t unit) {
  while (out.size() % unit != 0) out.push_back(0);
}

// Low byte first, whatever the host's byte order: 0x04B0 becomes B0 04. The wider appends build on
// this, low half first.
void append16(Bytes& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void append32(Bytes& out, std::uint32_t value) {
  append16(out, static_cast<std::uint16_t>(value));
  append16(out, static_cast<std::uint16_t>(value >> 16));
}

void append64(Bytes& out, std::uint64_t value) {
  append32(out, static_cast<std::uint32_t>(value));
  append32(out, static_cast<std::uint32_t>(value >> 32));
}

Bytes utf16_bytes(const std::u16string& text, bool terminated) {
  Bytes out;
  for (char16_t unit : text) append16(out, unit);
  if (terminated) append16(out, 0);
  return out;
}

// Offsets are aligned from the start of `out`, which is the block's start.
void encode_into(Bytes& out, const VersionNode& node) {
  // Both lengths are known only after the value and children are written, so zeros hold their
  // places until the end.
  const std::size_t start = out.size();
  append16(out, 0);
  append16(out, 0);
  append16(out, node.type);
  // Without a terminator the padding can still supply one: a key of 4 characters ends at 6 + 8 =
  // 14 and gets two zero bytes, while one of 11 ends at 28 and gets none.
  const Bytes key = utf16_bytes(node.key, node.key_terminated);
  out.insert(out.end(), key.begin(), key.end());
  pad_to(out, 4);
  out.insert(out.end(), node.value.begin(), node.value.end());
  for (const VersionNode& child : node.children) {
    // Padding goes in before a child, not after it, so a node's own length leaves out the gap that
    // follows it, while its parent's length includes it.
    pad_to(out, 4);
    encode_into(out, child);
  }
  // Text counts UTF-16 units, binary data counts bytes: "1.0" with its terminator takes 8 bytes
  // and is stored as 4.
  const std::size_t true_value_length = node.type == 1 ? node.value.size() / 2 : node.value.size();
  // The length runs from the node's first byte to the end of its last child. A "Translation" node
  // with one pair has 6 + 24 bytes of header and key, 2 of padding and 4 of value, so 36. True
  // lengths must fit in 16 bits.
  put16(out, start, node.stored_length.value_or(static_cast<std::uint16_t>(out.size() - start)));
  put16(out, start + 2, node.stored_value_length.value_or(static_cast<std::uint16_t>(true_value_length)));
}

// Thirteen 32-bit words, 52 bytes, in the order of VS_FIXEDFILEINFO; the file and product versions
// both read 1.0.0.1.
Bytes fixed_file_info() {
  Bytes out;
  for (std::uint32_t word : {0xFEEF04BDu, 0x00010000u, 0x00010000u, 0x00000001u, 0x00010000u, 0x00000001u, 0x3Fu, 0u,
                             0x4u, 0x1u, 0u, 0u, 0u}) {
    append32(out, word);
  }
  return out;
}

// Takes the highest four bits first and keeps leading zeros, so the key has eight digits:
// 0x040904B0 gives "040904b0".
std::u16string hex_key(std::uint32_t translation) {
  static const char16_t digits[] = u"0123456789abcdef";
  std::u16string key;
  for (int shift = 28; shift >= 0; shift -= 4) key += digits[(translation >> shift) & 0xF];
  return key;
}

// One level of the resource tree: numeric entries pointing at the next
// level (or, at the last level, at data entries).
void append_directory(Bytes& out, const std::vector<std::pair<std::uint16_t, std::uint32_t>>& entries) {
  append32(out, 0);  // characteristics
  append32(out, 0);  // time stamp
  append32(out, 0);  // version
  append16(out, 0);  // named entries
  append16(out, static_cast<std::uint16_t>(entries.size()));
  for (const auto& [id, target] : entries) {
    // A 16-bit id leaves the top bit of the field clear, which marks the entry as numeric rather
    // than named.
    append32(out, id);
    append32(out, target);
  }
}

// Must match what append_directory writes, a 16-byte header and 8 bytes per entry, because
// resource_section computes its offsets from this before writing anything.
std::size_t directory_size(std::size_t entries) { return 16 + 8 * entries; }

constexpr std::uint32_t kResourcesRva = 0x1000;
constexpr std::size_t kFileAlignment = 0x200;
// Set in a target that is another directory; clear when the target is a data entry.
constexpr std::uint32_t kSubdirectory = 0x80000000;

// The resource section's bytes; records where each data entry and each
// resource's bytes lie, relative to the section.
Bytes resource_section(const std::vector<Resource>& resources, std::vector<std::size_t>& entry_at,
                       std::vector<std::size_t>& data_at) {
  // type -> name -> indices of resources, in order of first appearance.
  std::vector<std::pair<std::uint16_t, std::vector<std::pair<std::uint16_t, std::vector<std::size_t>>>>> tree;
  // Resources are grouped by index, so entry_at and data_at keep the caller's order even when the
  // tree brings equal types together. Two resources with the same type, name and language stay
  // separate entries.
  for (std::size_t i = 0; i < resources.size(); ++i) {
    auto type = std::find_if(tree.begin(), tree.end(), [&](const auto& t) { return t.first == resources[i].type; });
    if (type == tree.end()) type = tree.insert(tree.end(), {resources[i].type, {}});
    auto name = std::find_if(type->second.begin(), type->second.end(),
                             [&](const auto& n) { return n.first == resources[i].name; });
    if (name == type->second.end()) name = type->second.insert(type->second.end(), {resources[i].name, {}});
    name->second.push_back(i);
  }
  // Where everything goes: the root, the name levels, the language levels,
  // the data entries, then the data.
  std::size_t at = directory_size(tree.size());
  // The first pass only assigns offsets; the second must write the parts in exactly this order.
  // For one resource the root is at 0, its name level at 24, its language level at 48, the data
  // entry at 72 and the data at 88.
  std::vector<std::size_t> names_at;
  for (const auto& type : tree) {
    names_at.push_back(at);
    at += directory_size(type.second.size());
  }
  std::vector<std::size_t> languages_at;
  for (const auto& type : tree) {
    for (const auto& name : type.second) {
      languages_at.push_back(at);
      at += directory_size(name.second.size());
    }
  }
  entry_at.assign(resources.size(), 0);
  for (std::size_t i = 0; i < resources.size(); ++i, at += 16) entry_at[i] = at;
  data_at.assign(resources.size(), 0);
  for (std::size_t i = 0; i < resources.size(); ++i) {
    // Rounds up to a multiple of 8, as pad_to does in the writing pass: data ending at 98 puts the
    // next resource at 104. The two must agree, or the recorded offsets miss the data.
    at = (at + 7) & ~std::size_t{7};
    data_at[i] = at;
    at += resources[i].data.size();
  }

  Bytes out;
  std::vector<std::pair<std::uint16_t, std::uint32_t>> root;
  for (std::size_t t = 0; t < tree.size(); ++t) {
    root.emplace_back(tree[t].first, kSubdirectory | static_cast<std::uint32_t>(names_at[t]));
  }
  append_directory(out, root);
  // Runs on across types, since languages_at is one flat list filled by the same nested walk.
  std::size_t language_level = 0;
  for (const auto& type : tree) {
    std::vector<std::pair<std::uint16_t, std::uint32_t>> names;
    for (const auto& name : type.second) {
      names.emplace_back(name.first, kSubdirectory | static_cast<std::uint32_t>(languages_at[language_level++]));
    }
    append_directory(out, names);
  }
  for (const auto& type : tree) {
    for (const auto& name : type.second) {
      std::vector<std::pair<std::uint16_t, std::uint32_t>> languages;
      for (std::size_t i : name.second) {
        languages.emplace_back(resources[i].language, static_cast<std::uint32_t>(entry_at[i]));
      }
      append_directory(out, languages);
    }
  }
  for (std::size_t i = 0; i < resources.size(); ++i) {
    // A data entry holds an RVA, unlike the directory targets, which count from the section's
    // start: data at 88 (0x58) is stored as 0x1058.
    append32(out, kResourcesRva + static_cast<std::uint32_t>(data_at[i]));
    append32(out, static_cast<std::uint32_t>(resources[i].data.size()));
    append32(out, 0);  // code page
    append32(out, 0);
  }
  for (std::size_t i = 0; i < resources.size(); ++i) {
    pad_to(out, 8);
    out.insert(out.end(), resources[i].data.begin(), resources[i].data.end());
  }
  return out;
}

}  // namespace

VersionNode text_entry(const std::u16string& key, const std::u16string& text) {
  return VersionNode{key, 1, utf16_bytes(text, true), {}, {}, {}, true};
}

// Each pair takes four bytes, language first: (0x0409, 0x04B0) becomes 09 04 B0 04. No pairs give
// an empty value.
VersionNode translation_entry(const std::vector<std::pair<std::uint16_t, std::uint16_t>>& pairs) {
  VersionNode node{u"Translation", 0, {}, {}, {}, {}, true};
  for (const auto& [language, code_page] : pairs) {
    append16(node.value, language);
    append16(node.value, code_page);
  }
  return node;
}

VersionNode string_table(const std::u16string& key, std::vector<VersionNode> strings) {
  return VersionNode{key, 1, {}, std::move(strings), {}, {}, true};
}

VersionNode string_file_info(std::vector<VersionNode> tables) {
  return VersionNode{u"StringFileInfo", 1, {}, std::move(tables), {}, {}, true};
}

VersionNode var_file_info(std::vector<VersionNode> vars) {
  return VersionNode{u"VarFileInfo", 1, {}, std::move(vars), {}, {}, true};
}

VersionNode version_root(std::vector<VersionNode> children) {
  return VersionNode{u"VS_VERSION_INFO", 0, fixed_file_info(), std::move(children), {}, {}, true};
}

Bytes encode(const VersionNode& node) {
  Bytes out;
  encode_into(out, node);
  return out;
}

// The upper half of a translation is the language and the lower half the code page. The same
// number yields both the table's key and the pair, so 0x040904B0 gives "040904b0" and (0x0409,
// 0x04B0).
Bytes version_block(const std::vector<std::pair<std::uint32_t, StringList>>& tables) {
  std::vector<VersionNode> string_tables;
  std::vector<std::pair<std::uint16_t, std::uint16_t>> pairs;
  for (const auto& [translation, strings] : tables) {
    std::vector<VersionNode> entries;
    for (const auto& [name, value] : strings) entries.push_back(text_entry(name, value));
    string_tables.push_back(string_table(hex_key(translation), std::move(entries)));
    pairs.emplace_back(static_cast<std::uint16_t>(translation >> 16), static_cast<std::uint16_t>(translation));
  }
  return encode(version_root({string_file_info(std::move(string_tables)), var_file_info({translation_entry(pairs)})}));
}

PeFile pe_file(const std::vector<Resource>& resources) {
  PeFile pe;
  std::vector<std::size_t> entry_at;
  std::vector<std::size_t> data_at;
  Bytes section = resource_section(resources, entry_at, data_at);
  // The file and the memory image round differently: a 98-byte section takes 0x200 bytes in the
  // file and a whole 0x1000 page in memory, making the image 0x2000 bytes.
  const std::size_t raw_size = (section.size() + kFileAlignment - 1) & ~(kFileAlignment - 1);
  const std::uint32_t image_size = kResourcesRva + ((static_cast<std::uint32_t>(section.size()) + 0xFFF) & ~0xFFFu);

  Bytes& out = pe.bytes;
  append16(out, 0x5A4D);  // "MZ"
  // Zeros up to the field at 0x3C that holds the PE header's offset; with its four bytes the stub
  // ends at 0x40, just where it points.
  out.resize(0x3C, 0);
  append32(out, 0x40);
  pe.pe_header_at = out.size();
  append32(out, 0x00004550);  // "PE\0\0"
  append16(out, 0x8664);      // x86-64
  append16(out, 1);           // sections
  append32(out, 0);           // time stamp
  append32(out, 0);           // symbols
  append32(out, 0);
  // 112 bytes of fixed fields and 16 directories of 8 bytes. Adding or removing a field below
  // shifts the section table away from where this size places it.
  append16(out, 240);     // optional header size
  append16(out, 0x2022);  // executable, large addresses, library
  pe.optional_header_at = out.size();
  append16(out, 0x20B);  // PE32+
  append16(out, 0);      // linker version
  append32(out, 0);      // code size
  append32(out, static_cast<std::uint32_t>(raw_size));
  append32(out, 0);  // uninitialised data
  append32(out, 0);  // entry point: none
  append32(out, 0);  // code base
  append64(out, 0x180000000ULL);
  append32(out, 0x1000);  // section alignment
  append32(out, static_cast<std::uint32_t>(kFileAlignment));
  append16(out, 6);  // system version
  append16(out, 0);
  append16(out, 0);  // image version
  append16(out, 0);
  append16(out, 6);  // subsystem version
  append16(out, 0);
  append32(out, 0);
  append32(out, image_size);
  append32(out, static_cast<std::uint32_t>(kFileAlignment));  // headers size
  append32(out, 0);                                           // checksum
  append16(out, 2);                                           // graphical subsystem
  append16(out, 0);
  for (int i = 0; i < 4; ++i) append64(out, 0x100000);  // stack and heap sizes
  append32(out, 0);
  append32(out, 16);  // data directories
  // Directory 2 is the resource one. It gets the section's unrounded size; the other fifteen stay
  // empty.
  for (std::uint32_t i = 0; i < 16; ++i) {
    append32(out, i == 2 ? kResourcesRva : 0);
    append32(out, i == 2 ? static_cast<std::uint32_t>(section.size()) : 0);
  }
  pe.section_table_at = out.size();
  // The explicit length keeps the trailing zeros, which fill the eight-byte name field.
  for (char c : std::string(".rsrc\0\0\0", 8)) out.push_back(static_cast<std::uint8_t>(c));
  append32(out, static_cast<std::uint32_t>(section.size()));
  append32(out, kResourcesRva);
  append32(out, static_cast<std::uint32_t>(raw_size));
  append32(out, static_cast<std::uint32_t>(kFileAlignment));
  for (int i = 0; i < 3; ++i) append32(out, 0);
  append32(out, 0x40000040);  // initialised data, readable
  // The headers end at 0x170, so this pads them to 0x200, the offset that the section header has
  // just given for the raw data.
  out.resize(kFileAlignment, 0);
  pe.resources_at = out.size();
  out.insert(out.end(), section.begin(), section.end());
  out.resize(pe.resources_at + raw_size, 0);
  // Turns section offsets into file offsets, not RVAs: a data entry at 72 is reported as 0x200 +
  // 72 = 584.
  for (std::size_t i = 0; i < resources.size(); ++i) {
    pe.data_entry_at.push_back(pe.resources_at + entry_at[i]);
    pe.data_at.push_back(pe.resources_at + data_at[i]);
  }
  return pe;
}

ElfFile elf_file(const std::vector<std::pair<std::string, Bytes>>& sections) {
  // The leading zero byte makes offset 0 the empty name, which the null section uses. A first
  // section ".a" is then named at 1, and ".shstrtab" at 4.
  Bytes names(1, 0);
  std::vector<std::uint32_t> name_at;
  for (const auto& [name, bytes] : sections) {
    name_at.push_back(static_cast<std::uint32_t>(names.size()));
    names.insert(names.end(), name.begin(), name.end());
    names.push_back(0);
  }
  const auto names_name = static_cast<std::uint32_t>(names.size());
  for (char c : std::string(".shstrtab")) names.push_back(static_cast<std::uint8_t>(c));
  names.push_back(0);

  ElfFile elf;
  Bytes& out = elf.bytes;
  out = {0x7F, 'E', 'L', 'F', 2, 1, 1, 0};
  out.resize(16, 0);
  append16(out, 3);   // shared object
  append16(out, 62);  // x86-64
  append32(out, 1);
  append64(out, 0);  // entry
  append64(out, 0);  // program headers
  const std::size_t table_field = out.size();
  append64(out, 0);  // section headers, patched below
  append32(out, 0);
  append16(out, 64);  // header size
  append16(out, 56);
  append16(out, 0);
  append16(out, 64);  // section header size
  // Two more than the caller's sections: the null one in front and the names table at the end,
  // whose index is therefore sections.size() + 1.
  append16(out, static_cast<std::uint16_t>(sections.size() + 2));
  append16(out, static_cast<std::uint16_t>(sections.size() + 1));  // names table index

  // Keeps the caller's order, with the names table last, so that entry i describes section header
  // i + 1.
  std::vector<std::pair<std::size_t, std::size_t>> placed;  // offset, size
  for (const auto& [name, bytes] : sections) {
    pad_to(out, 8);
    placed.emplace_back(out.size(), bytes.size());
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  placed.emplace_back(out.size(), names.size());
  out.insert(out.end(), names.begin(), names.end());
  pad_to(out, 8);
  elf.section_headers_at = out.size();
  for (std::size_t i = 0; i < 8; ++i) append64(out, 0);  // the null section
  for (std::size_t i = 0; i < placed.size(); ++i) {
    append32(out, i < sections.size() ? name_at[i] : names_name);
    append32(out, i < sections.size() ? 1 : 3);  // program bits, or a string table
    append64(out, 2);                            // allocated
    append64(out, 0);
    append64(out, placed[i].first);
    append64(out, placed[i].second);
    append32(out, 0);
    append32(out, 0);
    append64(out, 1);
    append64(out, 0);
  }
  // The table follows the data, so its offset is known only now; it is written low byte first over
  // the eight zeros at table_field.
  for (int i = 0; i < 8; ++i) out[table_field + i] = static_cast<std::uint8_t>(elf.section_headers_at >> (8 * i));
  return elf;
}

Bytes res_container(const std::vector<Resource>& resources) {
  Bytes out;
  // The container starts with an empty entry.
  const auto append_entry = [&out](std::uint16_t type, std::uint16_t name, std::uint16_t language, const Bytes& data) {
    // The data size leaves out the padding: 10 bytes are stored as 10 and followed by two zeros.
    // The next field is the header's own fixed size, 32 bytes.
    append32(out, static_cast<std::uint32_t>(data.size()));
    append32(out, 32);
    // 0xFFFF says that a numeric id follows instead of a name in characters.
    append16(out, 0xFFFF);
    append16(out, type);
    append16(out, 0xFFFF);
    append16(out, name);
    append32(out, 0);  // data version
    append16(out, 0x1030);
    append16(out, language);
    append32(out, 0);
    append32(out, 0);
    out.insert(out.end(), data.begin(), data.end());
    pad_to(out, 4);
  };
  append_entry(0, 0, 0, {});
  for (const Resource& r : resources) append_entry(r.type, r.name, r.language, r.data);
  return out;
}

// Overwrites in place and never grows the buffer. at() throws std::out_of_range past the end; if
// only the second byte is outside, the first has already been changed.
void put16(Bytes& bytes, std::size_t at, std::uint16_t value) {
  bytes.at(at) = static_cast<std::uint8_t>(value);
  bytes.at(at + 1) = static_cast<std::uint8_t>(value >> 8);
}

void put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  put16(bytes, at, static_cast<std::uint16_t>(value));
  put16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

// Built from iterators, the string keeps zero bytes instead of stopping at the first.
bool write_bytes(const std::string& path, const Bytes& bytes) {
  return write_native_file(path, std::string(bytes.begin(), bytes.end()));
}

}  // namespace orvik::testing
