// Tables of files broken by hand: each row edits a copy of a whole file and
// names what the version reader then finds.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>

#include "support/version_images.h"

namespace orvik::testing {

struct FileEdit {
  const char* what;
  std::function<void(Bytes&)> edit;
  std::optional<std::string> found;  // the text at the sub-block, or nothing
};

// The text at `sub_block` of the version block the file carries.
std::optional<std::string> version_text_in(const Bytes& file, const std::string& sub_block);

void expect_after_edits(const Bytes& whole, std::span<const FileEdit> edits, const std::string& sub_block);

}  // namespace orvik::testing
