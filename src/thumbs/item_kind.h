// What kind of item a path names, for the thumbnail cache: its leaf name,
// its extension, and whether that extension is a picture or a metafile one.
// Separators are found character by character, so a Shift-JIS trail byte
// 0x5C is never taken for one.
#pragma once

#include <string>

namespace orvik {

// The leaf answered for a text that holds no separator at all.
inline constexpr const char* LEAF_MASK = "????????.???";

// The bytes after the last backslash; when there is none, after the last
// slash; when there is neither, LEAF_MASK.
std::string LeafName(const std::string& text);

// The bytes after the leaf's last dot, empty when it has none; an empty
// leaf, a single space and LEAF_MASK are their own extension.
std::string ExtensionOf(const std::string& path);

// Whether the lower-cased extension is one of the picture extensions the
// cache keeps by thumbnail size ("jpeg", "tiff" and "gif" are not).
bool IsImageType(const std::string& path);
// Whether the lower-cased extension is "emf" or "wmf".
bool IsMetafileType(const std::string& path);
// The same two for an extension already taken from its path.
bool IsImageExtension(const std::string& extension);
bool IsMetafileExtension(const std::string& extension);

// The letters a to z raised, character by character, and under Shift-JIS
// the full-width ones too, as the C run time's multibyte upper-casing does;
// trail bytes of other double-byte characters stay as they are.
std::string UpperCased(const std::string& text);

}  // namespace orvik
