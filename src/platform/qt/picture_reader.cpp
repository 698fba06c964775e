#include "platform/qt/picture_reader.h"

#include <QImageReader>

#include "platform/qt/bmp_picture.h"
#include "platform/qt/regular_file.h"

namespace orvik::platform::qt {

std::optional<DecodedPicture> read_picture_fitted(const std::string& path, QSize box, const HeaderCheck& check) {
  OpenedFile opened;
  if (!open_regular_file(path, opened)) return std::nullopt;
  if (check && !check(opened.file)) return std::nullopt;
  const auto modify_time = static_cast<long long>(opened.status.st_mtim.tv_sec);
  if (std::optional<QImage> bmp = read_bmp_fitted(opened, box)) return DecodedPicture{std::move(*bmp), modify_time};
  QImageReader reader(&opened.file);
  reader.setAutoTransform(true);
  const QSize stored = reader.size();
  if (!stored.isValid() || stored.isEmpty()) return std::nullopt;
  if (static_cast<long long>(stored.width()) * stored.height() > kMaxPicturePixels) return std::nullopt;
  // size() is the stored size; the scaled size applies before the rotation
  // that EXIF asks for, so a turned picture is fitted with its sides swapped.
  const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
  const QSize shown = turned ? stored.transposed() : stored;
  if (shown.width() > box.width() || shown.height() > box.height()) {
    const QSize fitted = shown.scaled(box, Qt::KeepAspectRatio).expandedTo({1, 1});
    reader.setScaledSize(turned ? fitted.transposed() : fitted);
  }
  QImage image;
  if (!reader.read(&image) || image.isNull()) return std::nullopt;
  return DecodedPicture{std::move(image), modify_time};
}

}  // namespace orvik::platform::qt
