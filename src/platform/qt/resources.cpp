#include "platform/resources.h"

#include <QBuffer>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include <map>
#include <memory>

#include "platform/qt/embedded_templates.h"
#include "platform/qt/toolkit.h"
#include "platform/winres/icon_group.h"
#include "platform/winres/string_table.h"

namespace orvik::platform {
namespace {

// Every image of the group, so that each use picks the nearest size.
std::unique_ptr<QIcon> icon_from_group(unsigned id) {
  const auto ico = winres::ico_file_from_group(qt::embedded_entries(), static_cast<std::uint16_t>(id));
  if (ico.empty()) return nullptr;
  QByteArray bytes(reinterpret_cast<const char*>(ico.data()), static_cast<qsizetype>(ico.size()));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "ico");
  auto icon = std::make_unique<QIcon>();
  for (int i = 0; i < reader.imageCount(); ++i) {
    if (!reader.jumpToImage(i)) break;
    const QImage image = reader.read();
    if (!image.isNull()) icon->addPixmap(QPixmap::fromImage(image));
  }
  if (icon->isNull()) return nullptr;
  return icon;
}

}  // namespace

std::string load_string(unsigned id) {
  return qt::from_qstring(qt::to_qstring(winres::find_string(qt::embedded_entries(), static_cast<std::uint16_t>(id))));
}

// Like a module's icons, these live until the process ends; each is made once.
Icon load_icon(unsigned id) {
  static std::map<unsigned, std::unique_ptr<QIcon>> icons;
  auto& icon = icons[id];
  if (!icon && qt::toolkit_ready()) icon = icon_from_group(id);
  return Icon(icon.get());
}

}  // namespace orvik::platform
