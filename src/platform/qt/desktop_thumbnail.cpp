// The desktop's thumbnail of an item on Linux, in this order: the shared
// freedesktop cache, Qt's own image readers (whose result goes back into
// that cache for other programs), our metafile player, the desktop's
// thumbnailers.
#include <QSize>

#include "platform/qt/desktop_thumbnailers.h"
#include "platform/qt/freedesktop_thumbnails.h"
#include "platform/qt/image_dib.h"
#include "platform/qt/metafile_picture.h"
#include "platform/qt/picture_reader.h"
#include "platform/shell_picture.h"

namespace orvik::platform {

std::unique_ptr<DibSection> extract_shell_thumbnail(const std::string& path, Size request) {
  const QSize box(request.width, request.height);
  if (box.isEmpty()) return nullptr;
  const std::optional<qt::ThumbnailKey> key = qt::thumbnail_key(path);
  if (!key) return nullptr;
  if (const std::optional<QImage> cached = qt::cached_thumbnail(*key, box)) return qt::dib_from_image(*cached);
  if (const std::optional<qt::DecodedPicture> decoded = qt::read_picture_fitted(path, box)) {
    qt::store_large_thumbnail({key->uri, decoded->modify_time}, decoded->image);
    return qt::dib_from_image(decoded->image);
  }
  if (std::unique_ptr<DibSection> played = qt::play_metafile_fitted(path, box)) return played;
  if (const std::optional<QImage> made = qt::thumbnailer_picture(path, key->uri, box)) return qt::dib_from_image(*made);
  return nullptr;
}

}  // namespace orvik::platform
