#include "platform/qt/metafile_picture.h"

#include <QByteArray>

#include "platform/emf/file_reader.h"
#include "platform/emf/player.h"
#include "platform/qt/image_dib.h"
#include "platform/qt/qt_context.h"
#include "platform/qt/regular_file.h"

namespace orvik::platform::qt {
namespace {

// No thumbnail needs more of a metafile than this.
constexpr qint64 kMaxMetafileBytes = 64ll * 1024 * 1024;

}  // namespace

std::unique_ptr<DibSection> play_metafile_fitted(const std::string& path, QSize box) {
  OpenedFile opened;
  if (!open_regular_file(path, opened) || opened.status.st_size > kMaxMetafileBytes) return nullptr;
  const QByteArray bytes = opened.file.readAll();
  const std::span<const std::uint8_t> view(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                           static_cast<std::size_t>(bytes.size()));
  const std::optional<emf::Header> header = emf::read_header(view);
  if (!header) return nullptr;
  const QSize own(header->bounds.width() + 1, header->bounds.height() + 1);  // inclusive bounds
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
    const emf::PlayOutcome outcome = emf::play(view, *context->canvas(), {0, 0, fitted.width(), fitted.height()});
    if (!outcome.header_ok || outcome.malformed) return nullptr;
  }
  return dib;
}

}  // namespace orvik::platform::qt
