/*
 * Reads a tree of nested, length-prefixed entries in place, without copying their values.
 * read_node decodes one entry within its parent's bounds, find_child walks a list of siblings with
 * it, and find_version_entry goes down from the root one key at a time. Offsets count from the
 * start of the whole block throughout, as the alignment needs. The spans handed out point into the
 * caller's bytes, which must outlive them.
 */
#include "platform/winres/version_block.h"

#include <algorithm>

#include "platform/winres/byte_reader.h"
#include "platform/winres/utf16_text.h"

namespace orvik::platform::winres {
namespace {

constexpr std::size_t kHeaderSize = 6;  // wLength, wValueLength, wType

std::size_t align4(std::size_t offset) { return (offset + 3) & ~std::size_t{3}; }

bool is_text(std::uint16_t type) { return type != kVersionBinary; }

// One entry, located inside the bytes [begin, end) of its parent.
struct Node {
  std::size_t end = 0;   // cut at the parent's end
  std::size_t next = 0;  // where a following sibling starts
  std::uint16_t value_length = 0;
  std::uint16_t type = 0;
  std::u16string key;
  std::size_t value_begin = 0;
  std::size_t value_end = 0;  // by the stored length, cut at the entry's end
  std::size_t children_begin = 0;
};

bool read_node(std::span<const std::uint8_t> block, std::size_t at, std::size_t parent_end, Node& node) {
  if (at >= parent_end || parent_end - at < kHeaderSize) return false;
  ByteReader in(block.first(parent_end));
  std::uint16_t length = 0;
  if (!in.seek(at) || !in.u16(length) || !in.u16(node.value_length) || !in.u16(node.type)) return false;
  if (length < kHeaderSize) return false;
  node.end = std::min(at + length, parent_end);
  // Taken from the uncut length, so it may lie at or beyond the parent's end, which ends the loop
  // in find_child. An entry at 8 with length 21 ends at 29 and puts its sibling at 32.
  node.next = align4(at + length);
  ByteReader keyed(block.first(node.end));
  if (!keyed.seek(at + kHeaderSize) || !keyed.utf16z(node.key)) return false;
  // A key that ends at offset 38 puts the value at 40. The cut keeps value_begin from passing the
  // entry's end when the padding is missing.
  node.value_begin = std::min(align4(keyed.offset()), node.end);
  // A text entry with stored length 5 takes 10 bytes. A stored length that already counted bytes
  // reaches too far here and is cut on the next line, so children behind such a value may be
  // missed.
  const std::size_t stored_bytes = is_text(node.type) ? std::size_t{2} * node.value_length : node.value_length;
  node.value_end = std::min(node.value_begin + stored_bytes, node.end);
  node.children_begin = std::min(align4(node.value_end), node.end);
  return true;
}

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_key(const std::u16string& key, std::string_view wanted) {
  const std::string text = utf8_from_utf16(key);
  // With both ends given, std::equal also compares the lengths, so a key that is only a prefix
  // does not match.
  return std::equal(text.begin(), text.end(), wanted.begin(), wanted.end(),
                    [](char a, char b) { return ascii_lower(a) == ascii_lower(b); });
}

// On a match the child takes the parent's place, ready for the next level; otherwise the parent is
// unchanged. The first sibling with the key wins, and an unreadable one ends the search.
bool find_child(std::span<const std::uint8_t> block, Node& parent, std::string_view key) {
  for (std::size_t at = parent.children_begin; at < parent.end;) {
    Node child;
    if (!read_node(block, at, parent.end, child)) return false;
    if (same_key(child.key, key)) {
      parent = std::move(child);
      return true;
    }
    at = child.next;  // at least kHeaderSize further on
  }
  return false;
}

}  // namespace

std::optional<VersionEntry> find_version_entry(std::span<const std::uint8_t> block, std::string_view sub_block) {
  Node node;
  if (!read_node(block, 0, block.size(), node)) return std::nullopt;
  while (!sub_block.empty()) {
    // Without a further backslash, find gives npos and the cut becomes the whole rest. A leading
    // backslash gives a cut of 0 and an empty key, which is skipped, so an empty path yields the
    // root.
    const std::size_t cut = std::min(sub_block.find('\\'), sub_block.size());
    const std::string_view key = sub_block.substr(0, cut);
    sub_block.remove_prefix(std::min(cut + 1, sub_block.size()));
    if (!key.empty() && !find_child(block, node, key)) return std::nullopt;
  }
  VersionEntry entry;
  entry.type = node.type;
  entry.value_length = node.value_length;
  if (node.value_length != 0) {
    // For text the span can run on into child entries; version_entry_text stops at the first zero
    // unit.
    const std::size_t end = is_text(node.type) ? node.end : node.value_end;
    entry.value = block.subspan(node.value_begin, end - node.value_begin);
  }
  return entry;
}

std::string version_entry_text(const VersionEntry& entry) {
  if (!is_text(entry.type)) {
    const auto zero = std::find(entry.value.begin(), entry.value.end(), std::uint8_t{0});
    return std::string(entry.value.begin(), zero);
  }
  std::u16string text;
  ByteReader in(entry.value);
  std::uint16_t unit = 0;
  while (in.u16(unit) && unit != 0) text.push_back(static_cast<char16_t>(unit));
  return utf8_from_utf16(text);
}

std::optional<std::span<const std::uint8_t>> trim_version_block(std::span<const std::uint8_t> block) {
  ByteReader in(block);
  std::uint16_t length = 0;
  if (block.size() < kHeaderSize || !in.u16(length) || length < kHeaderSize) return std::nullopt;
  return block.first(std::min<std::size_t>(length, block.size()));
}

}  // namespace orvik::platform::winres
