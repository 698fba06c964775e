/*
 * Shortens a name that exceeds the leaf or path limit to the start of its leaf, a hash tag and its
 * extension. CreatableName measures with length_of and cuts with head_of, which both count
 * characters or bytes as the limits say, so they agree on what fits. The tag is taken from the
 * whole leaf before the cut, so long leaves with the same beginning stay apart unless their hashes
 * collide.
 */
#include "thumbs/creatable_name.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "files/multibyte.h"
#include "files/path_primitives.h"

namespace orvik {
namespace {

constexpr std::size_t kExtensionBytes = 4;  // ".emf", ".wmf"

std::size_t length_of(const std::string& text, const platform::NameLimits& limits) {
  if (!limits.per_character) return text.size();
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); i += char_length(text, i)) ++characters;
  return characters;
}

// The longest start of `text` that is at most `room` long, whole characters.
std::string head_of(const std::string& text, std::size_t room, const platform::NameLimits& limits) {
  std::size_t end = 0;
  std::size_t used = 0;
  while (end < text.size()) {
    const std::size_t step = char_length(text, end);
    const std::size_t cost = limits.per_character ? 1 : step;
    if (used + cost > room) break;
    used += cost;
    end += step;
  }
  return text.substr(0, end);
}

std::string hash_tag(const std::string& leaf) {
  std::uint32_t hash = 2166136261u;
  for (const char c : leaf) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  }
  // Holds '~', eight digits and the terminating null exactly.
  char digits[10];
  std::snprintf(digits, sizeof digits, "~%08x", static_cast<unsigned>(hash));
  return digits;
}

}  // namespace

std::string CreatableName(const std::string& name, const platform::NameLimits& limits) {
  // No character is shorter than a byte.
  if (name.size() <= std::min(limits.leaf, limits.path)) return name;
  const std::string leaf = file_part(name);
  if (length_of(leaf, limits) <= limits.leaf && length_of(name, limits) <= limits.path) return name;
  const std::string folder = name.substr(0, name.size() - leaf.size());
  // Only a dot four bytes from the end counts: ".emf" is kept, while ".jpeg" is cut as part of the
  // stem.
  const std::size_t extension_bytes =
      leaf.size() >= kExtensionBytes && leaf[leaf.size() - kExtensionBytes] == '.' ? kExtensionBytes : 0;
  const std::string extension = leaf.substr(leaf.size() - extension_bytes);
  const std::string tail = hash_tag(leaf) + extension;
  const std::size_t folder_length = length_of(folder, limits);
  // Must precede the subtraction below, which is unsigned and would wrap round to a huge room.
  if (folder_length >= limits.path) return name;
  const std::size_t leaf_room = std::min(limits.leaf, limits.path - folder_length);
  const std::size_t tail_length = length_of(tail, limits);
  if (leaf_room <= tail_length) return name;
  const std::string stem = leaf.substr(0, leaf.size() - extension_bytes);
  // With room for 255 and a tail of 9 + 4 = 13, the stem keeps at most 242.
  return folder + head_of(stem, leaf_room - tail_length, limits) + tail;
}

std::string CreatableName(const std::string& name) { return CreatableName(name, platform::kNameLimits); }

}  // namespace orvik
