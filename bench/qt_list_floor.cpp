// The toolkit's floor for the dialog's start-up on Linux: the least a Qt
// program does to show the entries of the folder it lies in, as full paths,
// in one list view. The rows are not sorted, and not measured either: the
// view sizes every row as its first (measuring each row with the font, as
// the Win32 floor does, would cost more than the listing itself). The
// program shows its window "list floor" and runs until it is closed.
#include <dirent.h>
#include <unistd.h>

#include <QAbstractListModel>
#include <QApplication>
#include <QListView>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace {

struct DirCloser {
  void operator()(DIR* folder) const { ::closedir(folder); }
};

std::vector<QString> own_folder_entries() {
  std::string program(4096, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", program.data(), program.size());
  program.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  const std::string folder = program.substr(0, program.find_last_of('/') + 1);
  std::vector<QString> entries;
  const std::unique_ptr<DIR, DirCloser> listing(::opendir(folder.c_str()));
  if (!listing) return entries;
  while (const dirent* entry = ::readdir(listing.get())) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    entries.push_back(QString::fromStdString(folder + name + (entry->d_type == DT_DIR ? "/" : "")));
  }
  return entries;
}

class Rows : public QAbstractListModel {
 public:
  explicit Rows(std::vector<QString> texts) : texts_(std::move(texts)) {}
  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(texts_.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return texts_[static_cast<std::size_t>(index.row())];
    return {};
  }

 private:
  std::vector<QString> texts_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget frame;
  frame.setWindowTitle("list floor");
  frame.resize(540, 330);
  auto* list = new QListView(&frame);
  list->setUniformItemSizes(true);
  Rows rows(own_folder_entries());
  list->setModel(&rows);
  auto* layout = new QVBoxLayout(&frame);
  layout->addWidget(list);
  frame.show();
  return application.exec();
}
