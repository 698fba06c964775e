// Decoding a picture file at the size it will be shown, never larger: the
// JPEG decoder then shrinks while it decodes. Outside files are opened so
// that a FIFO or device never blocks, and a header that claims a huge
// picture is refused before anything is allocated for it.
#pragma once

#include <QImage>
#include <QIODevice>
#include <QSize>

#include <functional>
#include <optional>
#include <string>

namespace orvik::platform::qt {

// Pictures whose header claims more pixels than this are not decoded.
inline constexpr long long kMaxPicturePixels = 100ll * 1000 * 1000;

struct DecodedPicture {
  QImage image;          // as shown: EXIF orientation applied, fitted into the box
  long long modify_time;  // of the file that was read, seconds since 1970
};

// Looks at the opened file (peeking, not reading) before anything is
// decoded; false refuses the picture.
using HeaderCheck = std::function<bool(QIODevice& file)>;

// The picture at `path` fitted into `box` (kept at its own size when it is
// smaller), or nothing when it is not a regular file, Qt cannot read it,
// it is too large, `check` refuses it, or it is damaged.
std::optional<DecodedPicture> read_picture_fitted(const std::string& path, QSize box, const HeaderCheck& check = {});

}  // namespace orvik::platform::qt
