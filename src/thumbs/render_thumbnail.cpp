#include "thumbs/render_thumbnail.h"

#include "files/path_primitives.h"
#include "platform/file_removal.h"
#include "platform/file_replace.h"
#include "thumbs/creatable_name.h"
#include "thumbs/item_picture.h"
#include "thumbs/metafile_recorder.h"

namespace orvik {
namespace {

// The finished file replaces the target in one step, also a thumbnail that
// the item has outgrown. Where the system refuses (the target held open),
// the file already there stays.
bool move_into_place(const std::string& partial, const std::string& target) {
  if (platform::replace_file(partial, target)) return true;
  platform::remove_file(partial);
  return path_exists(target.c_str());
}

}  // namespace

// A cache name may already be as long as the file system allows; its
// partial name is then shortened the way cache names are, the same way for
// every render of that target.
std::string PartialThumbnailName(const std::string& thumbPath) { return CreatableName(thumbPath + ".rendering"); }

bool RenderThumbnail(const std::string& itemPath, const std::string& thumbPath) {
  // A leftover at the partial name is overwritten by the new recording.
  const std::string partial = PartialThumbnailName(thumbPath);
  bool drawn = false;
  bool written = false;
  {
    MetafileRecorder recorder(partial);
    {
      ItemPicture picture;
      picture.SetPath(itemPath);
      drawn = picture.DrawInto(recorder.RecordingDC(), 0, 0, kThumbnailBox, kThumbnailBox);
    }
    written = recorder.Close();
  }
  if (!drawn || !written) {
    platform::remove_file(partial);
    return false;
  }
  return move_into_place(partial, thumbPath);
}

}  // namespace orvik
