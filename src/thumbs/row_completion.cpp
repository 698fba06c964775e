/*
 * Decides whether a row still needs a thumbnail and which text labels it, consulting the file
 * system only where the path alone does not settle it.
 */
#include "thumbs/row_completion.h"

#include "files/file_status.h"
#include "files/label_elision.h"
#include "files/path_primitives.h"
#include "thumbs/pass_budget.h"
#include "thumbs/thumb_freshness.h"
#include "thumbs/unreachable_roots.h"

namespace orvik {
namespace {

constexpr std::uint16_t kTypeBits = 0xF000;
constexpr std::uint16_t kFolderType = 0x4000;

}  // namespace

bool RowWantsThumbnail(const std::string& path, const std::string& thumb) {
  return !path.empty() && !ThumbnailStands(path, thumb) && RootReachable(path);
}

std::string CompletedRowLabel(const std::string& path) {
  const char last = last_char(path);
  // A trailing separator already marks a folder, so no file status is read.
  if (last == '\\' || last == '/') return elide_path(path, kRowLabelBudget);
  const std::string bare = strip_last_sep(path);
  // The type bits are compared as a whole: a mode of 0x6000 contains 0x4000 but is not a folder.
  if ((FileStatus(bare.c_str()).mode() & kTypeBits) == kFolderType) return elide_path(path, kRowLabelBudget);
  return file_part(bare);
}

}  // namespace orvik
