/*
 * Collects the installed entries that match a file's type, runs their commands in turn and returns
 * the first output that reads back as a picture. The entry files are read from disk again on each
 * call that gets that far. Every run has its own temporary folder, removed at the end of its loop
 * pass, so the picture is loaded before then. A failed run moves on to the next entry, while a
 * folder that cannot be made ends the search.
 */
#include "platform/qt/desktop_thumbnailers.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMimeDatabase>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/posix/thumbnailer_entry.h"
#include "platform/posix/timed_child.h"
#include "platform/qt/picture_reader.h"

namespace orvik::platform::qt {
namespace {

// Measured thumbnailers take 16 to 72 ms; one that takes this long hangs.
constexpr std::chrono::milliseconds kTimeLimit{3000};
// A longer entry file is not refused; only its first 64 KiB are parsed.
constexpr qint64 kMaxEntryBytes = 64 * 1024;

// The user's own folder comes first, so its entries are tried before the system ones. An empty
// XDG_DATA_DIRS is treated like an unset one.
QStringList thumbnailer_folders() {
  const QString home = qEnvironmentVariable("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share"));
  QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
  if (dirs.isEmpty()) dirs = QStringLiteral("/usr/local/share:/usr/share");
  QStringList folders;
  for (const QString& folder : QStringList{home} + dirs.split(u':', Qt::SkipEmptyParts))
    folders.append(folder + QStringLiteral("/thumbnailers"));
  return folders;
}

// Keeps folder order, then name order within a folder, and this decides which thumbnailer runs
// first. inherits also accepts parent types, so an entry for text/plain matches the types derived
// from it.
std::vector<posix::ThumbnailerEntry> entries_for(const QMimeType& type) {
  std::vector<posix::ThumbnailerEntry> found;
  for (const QString& folder : thumbnailer_folders()) {
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.thumbnailer")}, QDir::Files, QDir::Name)) {
      QFile file(dir.filePath(name));
      if (!file.open(QIODevice::ReadOnly)) continue;
      const QByteArray text = file.read(kMaxEntryBytes);
      std::optional<posix::ThumbnailerEntry> entry = posix::parse_thumbnailer_entry({text.constData(), static_cast<std::size_t>(text.size())});
      if (!entry) continue;
      const bool handles = std::any_of(entry->mime_types.begin(), entry->mime_types.end(), [&](const std::string& m) {
        return type.inherits(QString::fromStdString(m));
      });
      if (handles) found.push_back(std::move(*entry));
    }
  }
  return found;
}

// A folder of our own (0700) for the thumbnailer's output, removed with
// whatever it holds.
class PrivateFolder {
 public:
  // path_ stays empty on failure, which is how the caller learns that there is no folder. mkdtemp
  // replaces the X's in pattern, so pattern then holds the real name.
  PrivateFolder() {
    std::string pattern = (std::filesystem::temp_directory_path(error_) / "orvik-thumbnailer-XXXXXX").string();
    if (!error_ && ::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~PrivateFolder() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, error_);
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::error_code error_;
  std::string path_;
};

}  // namespace

std::optional<QImage> thumbnailer_picture(const std::string& path, const QByteArray& uri, QSize box) {
  struct stat status {};
  // stat follows links, so a link to a regular file passes; folders, pipes and devices are turned
  // away before a program is started on them.
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  const QMimeType type = QMimeDatabase().mimeTypeForFile(QString::fromLocal8Bit(path.c_str()));
  // What Qt reads but refused (too large, damaged) is not handed on: a
  // thumbnailer would decode what our limit keeps out.
  if (QImageReader::supportedMimeTypes().contains(type.name().toLatin1())) return std::nullopt;
  for (const posix::ThumbnailerEntry& entry : entries_for(type)) {
    const PrivateFolder folder;
    if (folder.path().empty()) return std::nullopt;
    const std::string output = folder.path() + "/thumbnail.png";
    // The size code takes one number, so the longer side is passed: a box of 256 by 128 asks for
    // 256, and the reading below fits the result into the box.
    const std::optional<std::vector<std::string>> command =
        posix::expand_exec(entry.exec, {path, uri.toStdString(), output, std::max(box.width(), box.height())});
    // Exit status 0 is not enough on its own: when the output cannot be read as a picture, the
    // loop goes on to the next entry.
    if (!command || !posix::run_with_time_limit(*command, kTimeLimit)) continue;
    if (std::optional<DecodedPicture> picture = read_picture_fitted(output, box)) return std::move(picture->image);
  }
  return std::nullopt;
}

}  // namespace orvik::platform::qt
