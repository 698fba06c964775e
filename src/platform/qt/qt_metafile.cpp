// Metafiles on Linux: our player draws them onto the Qt context, our
// recorder writes them, measuring text with Qt's font engine.
#include <QFontMetrics>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/emf/file_reader.h"
#include "platform/emf/player.h"
#include "platform/emf/recorder.h"
#include "platform/metafile.h"
#include "platform/qt/qt_context.h"
#include "platform/qt/regular_file.h"
#include "platform/winres/utf16_text.h"

namespace orvik::platform {
namespace {

// Larger files are not read: no thumbnail comes near this.
constexpr long kMaxMetafileBytes = 256l * 1024 * 1024;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

class QtEnhMetafile final : public EnhMetafile {
 public:
  // The bytes are left uninitialised until read: a thumbnail is 786 KB,
  // and every row paint opens one.
  QtEnhMetafile(std::unique_ptr<std::uint8_t[]> bytes, std::size_t size)
      : bytes_(std::move(bytes)), size_(size), header_(emf::read_header({bytes_.get(), size_})) {}

  bool valid() const { return header_.has_value(); }
  std::optional<Rect> bounds() const override {
    if (!header_) return std::nullopt;
    return header_->bounds;
  }
  bool play(DrawingContext& dc, const Rect& rect) override {
    auto* context = dynamic_cast<qt::QtContext*>(&dc);
    if (context == nullptr || context->canvas() == nullptr) return false;
    const emf::PlayOutcome outcome = emf::play({bytes_.get(), size_}, *context->canvas(), rect);
    return outcome.header_ok && !outcome.malformed;
  }

 private:
  const std::unique_ptr<std::uint8_t[]> bytes_;
  const std::size_t size_;
  const std::optional<emf::Header> header_;
};

emf::TextMetrics measure(const FontStyle& font, const std::u16string& text) {
  const QFontMetrics metrics(qt::font_for(winres::utf16_from_utf8(font.face), font.height, font.weight, font.italic));
  emf::TextMetrics out;
  const QString string = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
  out.extent = {metrics.horizontalAdvance(string), metrics.height()};
  for (char16_t c : text) out.advances.push_back(metrics.horizontalAdvance(QChar(c)));
  return out;
}

class QtRecording final : public MetafileRecording {
 public:
  explicit QtRecording(std::string path) : path_(std::move(path)), recorder_(measure) {}
  ~QtRecording() override { close(); }

  DrawingContext& context() override { return recorder_; }

  // Written straight to the path, as GDI's recorder does: the one caller
  // records under a temporary name of its own and renames it into place.
  bool close() override {
    if (closed_) return true;
    closed_ = true;
    const std::vector<std::uint8_t> bytes = recorder_.finish();
    File out(std::fopen(path_.c_str(), "wb"));
    const bool written = out && std::fwrite(bytes.data(), 1, bytes.size(), out.get()) == bytes.size() &&
                         std::fflush(out.get()) == 0;
    out.reset();
    if (!written) std::remove(path_.c_str());
    return written;
  }

 private:
  const std::string path_;
  emf::Recorder recorder_;
  bool closed_ = false;
};

}  // namespace

// Opened without blocking, so a FIFO named like a thumbnail is refused. The
// file is read, not mapped, though mapping saves a tenth of a row paint: a
// metafile beside an item that is saved again in place while mapped would
// crash the reader.
std::unique_ptr<EnhMetafile> open_enh_metafile(const std::string& path) {
  qt::OpenedFile opened;
  if (!qt::open_regular_file(path, opened) || opened.status.st_size > kMaxMetafileBytes) return nullptr;
  const auto length = static_cast<std::size_t>(opened.status.st_size);
  auto bytes = std::make_unique_for_overwrite<std::uint8_t[]>(length);
  if (opened.file.read(reinterpret_cast<char*>(bytes.get()), opened.status.st_size) != opened.status.st_size)
    return nullptr;
  auto metafile = std::make_unique<QtEnhMetafile>(std::move(bytes), length);
  if (!metafile->valid()) return nullptr;
  return metafile;
}

std::unique_ptr<MetafileRecording> create_metafile_recording(const std::string& path) {
  // GDI refuses a recording whose folder is missing; so do we, at once.
  std::error_code error;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (path.empty() || (!parent.empty() && !std::filesystem::is_directory(parent, error))) return nullptr;
  return std::make_unique<QtRecording>(path);
}

}  // namespace orvik::platform
