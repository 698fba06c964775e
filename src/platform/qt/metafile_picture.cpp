#include "platform/qt/metafile_picture.h"

#include <QByteArray>

#include <cstdlib>

#include "platform/emf/file_reader.h"
#include "platform/emf/player.h"
#include "platform/emf/wmf_player.h"
#include "platform/emf/wmf_reader.h"
#include "platform/qt/image_dib.h"
#include "platform/qt/qt_context.h"
#include "platform/qt/regular_file.h"

namespace orvik::platform::qt {
namespace {

// No thumbnail needs more of a metafile than this.
constexpr qint64 kMaxMetafileBytes = 64ll * 1024 * 1024;

// The picture's own size in its units, or an empty size when the bytes
// are neither an EMF nor a WMF that has a frame.
QSize own_size(std::span<const std::uint8_t> bytes, bool& wmf) {
  if (const std::optional<emf::Header> header = emf::read_header(bytes)) {
    wmf = false;
    return {header->bounds.width() + 1, header->bounds.height() + 1};  // inclusive bounds
  }
  if (const std::optional<emf::WmfFrame> frame = emf::read_wmf_frame(bytes)) {
    wmf = true;
    return {std::abs(frame->width), std::abs(frame->height)};
  }
  return {};
}

}  // namespace

std::unique_ptr<DibSection> play_metafile_fitted(const std::string& path, QSize box) {
  OpenedFile opened;
  if (!open_regular_file(path, opened) || opened.status.st_size > kMaxMetafileBytes) return nullptr;
  const QByteArray bytes = opened.file.readAll();
  const std::span<const std::uint8_t> view(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                           static_cast<std::size_t>(bytes.size()));
  bool wmf = false;
  const QSize own = own_size(view, wmf);
  if (own.width() <= 0 || own.height() <= 0) return nullptr;
  const QSize fitted = own.scaled(box, Qt::KeepAspectRatio).expandedTo({1, 1});

  // Paper white below the picture, as a viewer shows it.
  QImage white(fitted, QImage::Format_ARGB32_Premultiplied);
  white.fill(Qt::white);
  std::unique_ptr<DibSection> dib = dib_from_image(white);
  const std::unique_ptr<MemoryContext> memory = create_memory_context();
  if (!dib || !memory) return nullptr;
  {
    const SelectedObject selected(*memory, *dib);
    auto* context = dynamic_cast<QtContext*>(memory.get());
    if (!selected.ok() || context == nullptr || context->canvas() == nullptr) return nullptr;
    const Rect target{0, 0, fitted.width(), fitted.height()};
    const emf::PlayOutcome outcome =
        wmf ? emf::play_wmf(view, *context->canvas(), target) : emf::play(view, *context->canvas(), target);
    if (!outcome.header_ok || outcome.malformed) return nullptr;
  }
  return dib;
}

}  // namespace orvik::platform::qt
