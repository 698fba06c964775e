#include "platform/qt/bmp_picture.h"

#include <unistd.h>

#include <cstdint>
#include <memory>

#include "platform/emf/bmp_file.h"
#include "platform/emf/emf_records.h"
#include "platform/emf/resample.h"

namespace orvik::platform::qt {
namespace {

bool read_whole(int fd, std::uint8_t* into, std::size_t size) {
  for (std::size_t done = 0; done < size;) {
    const ssize_t got = ::pread(fd, into + done, size - done, static_cast<off_t>(done));
    if (got <= 0) return false;  // an error, or the file shrank since it was looked at
    done += static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace

std::optional<QImage> read_bmp_fitted(OpenedFile& opened, QSize box) {
  const long long size = opened.status.st_size;
  if (size < static_cast<long long>(emf::kBmpFileHeaderSize) || size > kMaxBmpFileBytes) return std::nullopt;
  const QByteArray start = opened.file.peek(2);
  if (!emf::looks_like_bmp(
          {reinterpret_cast<const std::uint8_t*>(start.constData()), static_cast<std::size_t>(start.size())}))
    return std::nullopt;
  const auto length = static_cast<std::size_t>(size);
  const auto bytes = std::make_unique_for_overwrite<std::uint8_t[]>(length);
  if (!read_whole(opened.descriptor.get(), bytes.get(), length)) return std::nullopt;
  const std::optional<emf::BmpPicture> bmp = emf::read_bmp_file({bytes.get(), length});
  // A larger header may carry an alpha mask and a colour space, which Qt
  // honours; the plain one's pixels are what read_dib makes of them.
  if (!bmp || bmp->header_size != emf::kBitmapInfoHeaderSize) return std::nullopt;

  const emf::DibView& dib = bmp->pixels;
  const QSize own(dib.width, dib.height);
  const QSize fitted = own.width() > box.width() || own.height() > box.height()
                           ? own.scaled(box, Qt::KeepAspectRatio).expandedTo({1, 1})
                           : own;
  QImage image(fitted, QImage::Format_RGB32);
  if (image.isNull()) return std::nullopt;
  // RGB32 rows are 0xffRRGGBB words, as the resampler writes them.
  if (!emf::resample(dib, {0, 0, dib.width, dib.height}, fitted.width(), fitted.height(),
                     {0, 0, fitted.width(), fitted.height()}, emf::Filter::Area, false,
                     reinterpret_cast<std::uint32_t*>(image.bits()),
                     static_cast<std::size_t>(image.bytesPerLine() / 4)))
    return std::nullopt;
  return image;
}

}  // namespace orvik::platform::qt
