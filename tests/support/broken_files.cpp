/*
 * Looks up a version text in a file's bytes through the version reader, and checks a table of
 * damaged copies against the text expected.
 */
#include "support/broken_files.h"

#include <gtest/gtest.h>

#include "platform/winres/version_block.h"
#include "platform/winres/version_resource.h"

namespace orvik::testing {

std::optional<std::string> version_text_in(const Bytes& file, const std::string& sub_block) {
  const auto block = platform::winres::find_version_block(file, ".orvik_res");
  if (!block) return std::nullopt;
  const auto entry = platform::winres::find_version_entry(*block, sub_block);
  if (!entry) return std::nullopt;
  return platform::winres::version_entry_text(*entry);
}

void expect_after_edits(const Bytes& whole, std::span<const FileEdit> edits, const std::string& sub_block) {
  for (const FileEdit& e : edits) {
    SCOPED_TRACE(e.what);
    // A fresh copy for each row keeps one edit from carrying over into the next.
    Bytes file = whole;
    e.edit(file);
    EXPECT_EQ(version_text_in(file, sub_block), e.found);
  }
}

}  // namespace orvik::testing
