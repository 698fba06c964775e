// Icons on Linux: the icon theme's picture for the item's MIME type, at the
// largest size the theme has. QFileIconProvider would answer one generic
// icon for every file, so the theme is asked by name.
#include <sys/stat.h>

#include <QDir>
#include <QIcon>
#include <QMimeDatabase>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/emf/cutout_picture.h"
#include "platform/emf/recorder.h"
#include "platform/qt/gui_thread_call.h"
#include "platform/qt/image_dib.h"
#include "platform/shell_picture.h"

namespace orvik::platform {
namespace {

// Adwaita's full-colour icons go up to this size; nothing larger is needed
// for the 512 box.
constexpr int kLargestIcon = 512;

// An icon as the theme draws it, with the cut-out a recording takes of it.
struct ThemePicture {
  explicit ThemePicture(QImage premultiplied)
      : pixels(std::move(premultiplied)),
        cutout(emf::make_cutout({reinterpret_cast<const std::uint32_t*>(pixels.constBits()),
                                 static_cast<std::size_t>(pixels.width()) * pixels.height()},
                                {pixels.width(), pixels.height()})) {}
  // ARGB32_Premultiplied: rows of width × 4 bytes with no padding.
  const QImage pixels;
  const emf::CutoutPicture cutout;
};

class ThemeIcon final : public ShellIcon {
 public:
  explicit ThemeIcon(std::shared_ptr<const ThemePicture> picture) : picture_(std::move(picture)) {}

  Size colour_size() const override { return {picture_->pixels.width(), picture_->pixels.height()}; }

  // A recording gets the icon as a cut-out, which every reader of the file
  // draws with the icon's transparent parts left out; anything else gets a
  // blend of its premultiplied pixels.
  bool draw(DrawingContext& dc, const Rect& dest) override {
    const Size own = colour_size();
    const Rect place = dest.width() == 0 || dest.height() == 0
                           ? Rect{dest.left, dest.top, dest.left + own.width, dest.top + own.height}
                           : dest;
    if (auto* recorder = dynamic_cast<emf::Recorder*>(&dc)) {
      if (picture_->cutout.info.empty()) return false;
      recorder->cutout(place, picture_->cutout);
      return true;
    }
    const std::unique_ptr<DibSection> dib = qt::dib_from_image(picture_->pixels);
    const std::unique_ptr<MemoryContext> memory = create_memory_context();
    if (!dib || !memory) return false;
    const SelectedObject selected(*memory, *dib);
    if (!selected.ok()) return false;
    return dc.alpha_blend(place, *memory, {0, 0, own.width, own.height}, 255);
  }

 private:
  const std::shared_ptr<const ThemePicture> picture_;
};

// Without a desktop session Qt settles on "hicolor", which holds none of
// the MIME type icons, and looks for themes only in its own resources: the
// XDG data folders are added, as a desktop's platform theme would.
void choose_theme() {
  static const bool chosen = [] {
    QStringList paths = QIcon::themeSearchPaths();
    const QString home = qEnvironmentVariable("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share"));
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dirs.isEmpty()) dirs = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString& folder : QStringList{home} + dirs.split(u':', Qt::SkipEmptyParts)) {
      const QString icons = folder + QStringLiteral("/icons");
      if (!paths.contains(icons)) paths.append(icons);
    }
    QIcon::setThemeSearchPaths(paths);
    const QString current = QIcon::themeName();
    if (current.isEmpty() || current == QLatin1String("hicolor")) QIcon::setThemeName(QStringLiteral("Adwaita"));
    return true;
  }();
  (void)chosen;
}

// Reading the content of a FIFO or device to guess its type would block, and
// an unreadable file or a link loop has no content: those go by name only.
QMimeType mime_type_of(const std::string& path, bool& folder) {
  struct stat status {};
  const bool known = ::stat(path.c_str(), &status) == 0;
  folder = known && S_ISDIR(status.st_mode);
  const QString name = QString::fromLocal8Bit(path.c_str());
  const QMimeDatabase database;
  if (folder) return database.mimeTypeForName(QStringLiteral("inode/directory"));
  const bool regular = known && S_ISREG(status.st_mode);
  return database.mimeTypeForFile(name, regular ? QMimeDatabase::MatchDefault : QMimeDatabase::MatchExtension);
}

QIcon theme_icon_for(const QMimeType& type, bool folder) {
  for (const QString& name : {type.iconName(), type.genericIconName(),
                              folder ? QStringLiteral("folder") : QStringLiteral("text-x-generic")}) {
    if (name.isEmpty()) continue;
    const QIcon icon = QIcon::fromTheme(name);
    if (!icon.isNull()) return icon;
  }
  return {};
}

int largest_size(const QIcon& icon) {
  int largest = 0;
  for (const QSize& size : icon.availableSizes()) largest = std::max(largest, std::min(size.width(), size.height()));
  return largest == 0 ? kLargestIcon : std::min(largest, kLargestIcon);
}

std::shared_ptr<const ThemePicture> theme_picture(const QMimeType& type, bool folder) {
  const QIcon icon = theme_icon_for(type, folder);
  if (icon.isNull()) return nullptr;
  const int size = largest_size(icon);
  const QImage pixels = icon.pixmap(QSize(size, size)).toImage();
  if (pixels.isNull()) return nullptr;
  return std::make_shared<const ThemePicture>(pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

// Finding an icon in the theme looks for dozens of files, and every item of
// a type gets the same picture: the pictures of the types met last are kept,
// most recent first, and shared read-only with the workers that record
// them. Each holds about 2 MB, so a folder of many types keeps only a few.
std::unique_ptr<ShellIcon> theme_shell_icon(const std::string& path) {
  constexpr std::size_t kKeptTypes = 16;
  using Kept = std::pair<QString, std::shared_ptr<const ThemePicture>>;
  static std::vector<Kept> kept;
  choose_theme();
  bool folder = false;
  const QMimeType type = mime_type_of(path, folder);
  const QString key = QIcon::themeName() + u'\n' + type.name();
  auto found = std::find_if(kept.begin(), kept.end(), [&](const Kept& entry) { return entry.first == key; });
  if (found == kept.end()) {
    if (kept.size() == kKeptTypes) kept.pop_back();
    kept.emplace(kept.begin(), key, theme_picture(type, folder));
  } else {
    std::rotate(kept.begin(), found, found + 1);
  }
  if (kept.front().second == nullptr) return nullptr;
  return std::make_unique<ThemeIcon>(kept.front().second);
}

}  // namespace

// The icon theme and pixmaps belong to the GUI thread: a worker that renders
// thumbnails hands the lookup over.
std::unique_ptr<ShellIcon> shell_icon(const std::string& path) {
  std::unique_ptr<ShellIcon> found;
  qt::run_on_gui_thread([&] { found = theme_shell_icon(path); });
  return found;
}

}  // namespace orvik::platform
