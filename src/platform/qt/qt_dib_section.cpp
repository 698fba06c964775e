#include "platform/qt/qt_dib_section.h"


#include "platform/emf/dib.h"

namespace orvik::platform::qt {
namespace {

QImage::Format format_for(std::uint16_t bit_count) {
  switch (bit_count) {
    case 16: return QImage::Format_RGB555;
    case 24: return QImage::Format_BGR888;
    case 32: return QImage::Format_ARGB32_Premultiplied;
    default: return QImage::Format_Invalid;
  }
}

}  // namespace

std::unique_ptr<QtDibSection> QtDibSection::create(std::span<const std::uint8_t> info) {
  const std::optional<emf::DibLayout> layout = emf::read_dib_layout(info);
  if (!layout) return nullptr;
  const Size size{layout->width, layout->height < 0 ? -layout->height : layout->height};
  return std::unique_ptr<QtDibSection>(new QtDibSection(
      std::vector<std::uint8_t>(info.begin(), info.begin() + static_cast<std::ptrdiff_t>(layout->info_size)), size,
      layout->height > 0, layout->stride, layout->bit_count));
}

QtDibSection::QtDibSection(std::vector<std::uint8_t> info, Size size, bool bottom_up, std::size_t stride,
                           std::uint16_t bit_count)
    : info_(std::move(info)),
      size_(size),
      bottom_up_(bottom_up),
      pixels_(std::make_unique<std::uint8_t[]>(stride * static_cast<std::size_t>(size.height))) {
  const QImage::Format format = format_for(bit_count);
  if (format != QImage::Format_Invalid)
    image_ = QImage(pixels_.get(), size.width, size.height, static_cast<qsizetype>(stride), format);
}

}  // namespace orvik::platform::qt

namespace orvik::platform {

std::unique_ptr<DibSection> create_dib_section(std::span<const std::uint8_t> info) { return qt::QtDibSection::create(info); }

}  // namespace orvik::platform
