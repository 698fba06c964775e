// The thumbnailers that desktop packages install (thumbnailers/*.thumbnailer
// in the XDG data folders), for items that Qt cannot read: each runs as its
// own program with a time limit and writes into a private folder of ours.
#pragma once

#include <QImage>
#include <QSize>

#include <optional>
#include <string>

namespace orvik::platform::qt {

// The picture that the first thumbnailer for the item's MIME type makes of
// it, fitted into `box`; nothing when Qt reads the type itself, none is
// installed for it, or none gives a picture in time.
std::optional<QImage> thumbnailer_picture(const std::string& path, const QByteArray& uri, QSize box);

}  // namespace orvik::platform::qt
