// The thumbnail cache that Linux file managers share
// ($XDG_CACHE_HOME/thumbnails): a PNG per item, named after the MD5 of the
// item's file URI, valid only while its recorded URI and modification time
// match the item.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <optional>
#include <string>

namespace orvik::platform::qt {

// What a cached thumbnail must record to belong to an item.
struct ThumbnailKey {
  QByteArray uri;        // file:// URI, the path's bytes percent-encoded
  long long modify_time;  // seconds since 1970
};

// Nothing when the item cannot be looked at.
std::optional<ThumbnailKey> thumbnail_key(const std::string& path);
// The cache folder, "<cache home>/thumbnails"; empty when there is no home.
std::string thumbnail_cache_folder();

// The largest matching thumbnail of the cache, fitted into `box`.
std::optional<QImage> cached_thumbnail(const ThumbnailKey& key, QSize box);

// Writes the "large" (256) thumbnail of a picture that we decoded: a PNG
// with its URI and time, under a temporary name renamed into place, mode
// 0600. False when it could not be written.
bool store_large_thumbnail(const ThumbnailKey& key, const QImage& picture);

}  // namespace orvik::platform::qt
