/*
 * Looks up and stores thumbnails in a cache on disk. A path becomes a key of URI and modification
 * time; the hash of the URI names the file, and both values are compared with the PNG's text
 * chunks before a picture is used. A changed item therefore keeps its file name but stops matching
 * until a new thumbnail is stored. The cache folder is worked out from the environment on each
 * call, and without one both lookup and store give up.
 */
#include "platform/qt/freedesktop_thumbnails.h"

#include <sys/stat.h>

#include <QCryptographicHash>
#include <QDir>

#include <cstdlib>
#include <filesystem>

#include "platform/posix/png_text.h"
#include "platform/qt/cache_file_write.h"
#include "platform/qt/picture_reader.h"
#include "platform/qt/png_encoding.h"

namespace orvik::platform::qt {
namespace {

struct CacheSize {
  const char* folder;
  int side;
};
// Largest first: the first match is the sharpest picture there is.
constexpr CacheSize kCacheSizes[] = {{"xx-large", 1024}, {"x-large", 512}, {"large", 256}, {"normal", 128}};
constexpr int kLargeSide = 256;
// The text chunks that matter stand before the pixels, near the start.
constexpr qint64 kTextSearchBytes = 64 * 1024;

QByteArray file_name_of(const ThumbnailKey& key) {
  return QCryptographicHash::hash(key.uri, QCryptographicHash::Md5).toHex() + ".png";
}

// The slash after the folder's name is required: for "/c/thumbnails", "/c/thumbnails/a.png" is
// inside, while "/c/thumbnails2/a.png" and the folder itself are not.
bool inside(const std::string& path, const std::string& folder) {
  return !folder.empty() && path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
         path[folder.size()] == '/';
}

}  // namespace

std::string thumbnail_cache_folder() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache != nullptr && cache[0] == '/') return std::string(cache) + "/thumbnails";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.cache/thumbnails";
  return {};
}

std::optional<ThumbnailKey> thumbnail_key(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  struct stat status {};
  if (error || ::stat(absolute.c_str(), &status) != 0) return std::nullopt;
  // The bytes of the name as they are, so that names in any encoding match
  // what other programs computed for them.
  const QByteArray bytes = QByteArray::fromStdString(absolute.lexically_normal().string());
  return ThumbnailKey{"file://" + bytes.toPercentEncoding("/!$&'()*+,:=@"), static_cast<long long>(status.st_mtim.tv_sec)};
}

std::optional<QImage> cached_thumbnail(const ThumbnailKey& key, QSize box) {
  const std::string folder = thumbnail_cache_folder();
  if (folder.empty()) return std::nullopt;
  const std::string uri = key.uri.toStdString();
  const std::string time = std::to_string(key.modify_time);
  const auto belongs = [&](QIODevice& file) {
    // Peeking leaves the read position alone, so decoding still starts at the first byte.
    const QByteArray head = file.peek(kTextSearchBytes);
    const std::optional<posix::PngText> text =
        posix::read_png_text({reinterpret_cast<const std::uint8_t*>(head.constData()), static_cast<std::size_t>(head.size())});
    return text && posix::png_text_value(*text, "Thumb::URI") == uri &&
           posix::png_text_value(*text, "Thumb::MTime") == time;
  };
  for (const CacheSize& size : kCacheSizes) {
    const std::string file = folder + "/" + size.folder + "/" + file_name_of(key).toStdString();
    // A file that is stale or cannot be read moves the search on to the next smaller size.
    if (std::optional<DecodedPicture> picture = read_picture_fitted(file, box, belongs)) return picture->image;
  }
  return std::nullopt;
}

// The recorded time is the key's, so the key has to be taken before the picture is decoded: if the
// item changes in between, the old time no longer matches, whereas a later key would pass the old
// picture off as current.
bool store_large_thumbnail(const ThumbnailKey& key, const QImage& picture) {
  const std::string folder = thumbnail_cache_folder();
  if (folder.empty() || picture.isNull()) return false;
  // Thumbnails of the cache's own files would feed on themselves.
  const std::string item = QByteArray::fromPercentEncoding(key.uri.mid(7)).toStdString();
  if (inside(item, folder)) return false;
  const QString large = QString::fromStdString(folder + "/large");
  if (!QDir().mkpath(large)) return false;
  ::chmod(folder.c_str(), 0700);
  ::chmod(large.toLocal8Bit().constData(), 0700);
  // Pictures are shrunk but not enlarged: 1024 by 512 becomes 256 by 128, and 100 by 80 stays as
  // it is.
  const QImage scaled = picture.width() > kLargeSide || picture.height() > kLargeSide
                            ? picture.scaled(kLargeSide, kLargeSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                            : picture;
  const std::vector<std::uint8_t> plain = encode_png(scaled);
  const std::vector<std::uint8_t> png = posix::with_png_text(
      plain, {{"Thumb::URI", key.uri.toStdString()}, {"Thumb::MTime", std::to_string(key.modify_time)}, {"Software", "Orvik"}});
  return !png.empty() && replace_cache_file(folder + "/large/" + file_name_of(key).toStdString(), png);
}

}  // namespace orvik::platform::qt
