/*
 * Holds the list's rows and tells the attached views when they change. Outside deferred mode a new
 * row is announced at once, at its sorted place or at the end. In deferred mode one model reset
 * stays open while rows pile up at the end; leaving the mode sorts them and closes the reset, so
 * the views read everything afresh. Asking for the row count also sorts what is pending.
 * Accessible names handed out are remembered by row number, and forgotten on a sorted insert, a
 * clear or a change of mode.
 */
#include "platform/qt/list_model.h"

#include <QSize>

#include <algorithm>
#include <system_error>
#include <thread>

#include "platform/qt/toolkit.h"

namespace orvik::platform::qt {

namespace {

// The user's collation; under the C locale Qt compares code points only, so
// a neutral locale's collation stands in.
QLocale collation_locale() {
  const QLocale system = QLocale::system();
  return system.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : system;
}

// Fewer rows take longer to hand to threads than to key on this one.
constexpr std::size_t kRowsForThreadedKeys = 4096;
constexpr unsigned kMostKeyThreads = 8;

}  // namespace

ListModel::ListModel(bool sorting, QObject* parent)
    : QAbstractListModel(parent), sorting_(sorting), collator_(collation_locale()) {
  collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

int ListModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return count();
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  switch (role) {
    case Qt::DisplayRole:
      return to_qstring(rows_[static_cast<std::size_t>(index.row())].text);
    case Qt::SizeHintRole:
      return QSize(row_width_, row_height_);
    case Qt::AccessibleTextRole: {
      if (!name_of_) return {};
      std::string name = name_of_(index.row());
      const QString answer = to_qstring(name);
      names_given_.insert_or_assign(index.row(), std::move(name));
      return answer;
    }
    default:
      return {};
  }
}

// Finds the place after any rows with an equal key, so equal texts stay in order of arrival, as
// the stable sort leaves them: with "apple" and "Pear" present, "APPLE" goes to row 1.
std::vector<ListModel::Row>::iterator ListModel::sorted_place(const QCollatorSortKey& key) const {
  return std::upper_bound(rows_.begin(), rows_.end(), key,
                          [](const QCollatorSortKey& k, const Row& row) { return k.compare(*row.key) < 0; });
}

void ListModel::add(const std::string& text) {
  // Only a sorting list needs the collation key, a quarter of a fill's cost.
  Row row{text, sorting_ ? std::optional(collator_.sortKey(to_qstring(text))) : std::nullopt};
  if (!sorting_ || deferred_) {
    if (!deferred_) beginInsertRows(QModelIndex(), count(), count());
    rows_.push_back(std::move(row));
    // Stays false in a list that does not sort, whose rows have no keys for sort_pending to
    // compare.
    unsorted_ = sorting_;
    if (!deferred_) endInsertRows();
    return;
  }
  sort_pending();
  const auto place = sorted_place(*row.key);
  const int at = static_cast<int>(place - rows_.begin());
  names_given_.clear();  // the rows below move
  beginInsertRows(QModelIndex(), at, at);
  rows_.insert(place, std::move(row));
  endInsertRows();
}

void ListModel::add_all(const std::vector<std::string>& texts) {
  if (!sorting_ || !deferred_ || texts.size() < kRowsForThreadedKeys) {
    for (const std::string& text : texts) add(text);
    return;
  }
  // Each thread keys a slice with a collator of its own, set as this one.
  std::vector<std::optional<QCollatorSortKey>> keys(texts.size());
  // The slices do not overlap and `keys` already has its full size, so the threads write to it
  // without a lock.
  auto key_slice = [&](const QCollator& collator, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) keys[i] = collator.sortKey(to_qstring(texts[i]));
  };
  const QLocale locale = collator_.locale();
  const Qt::CaseSensitivity case_sensitivity = collator_.caseSensitivity();
  // hardware_concurrency may answer 0, hence the lower bound of one.
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMostKeyThreads);
  // Rounded up so that no text is left over: 10001 texts on eight threads give slices of 1251, the
  // last one 1244.
  const std::size_t slice = (texts.size() + threads - 1) / threads;
  {
    // The threads join at the end of this block, so the keys are complete before they are moved
    // into the rows.
    std::vector<std::jthread> workers;
    for (std::size_t from = slice; from < texts.size(); from += slice) {
      const std::size_t to = std::min(from + slice, texts.size());
      auto own_collator = [&key_slice, &locale, case_sensitivity, from, to] {
        QCollator collator(locale);
        collator.setCaseSensitivity(case_sensitivity);
        key_slice(collator, from, to);
      };
      try {
        workers.emplace_back(own_collator);
      } catch (const std::system_error&) {
        own_collator();  // no thread to be had: the slice is keyed here
      }
    }
    key_slice(collator_, 0, std::min(slice, texts.size()));
  }
  rows_.reserve(rows_.size() + texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) rows_.push_back(Row{texts[i], std::move(keys[i])});
  unsorted_ = true;
}

void ListModel::row_shown(int row) {
  const auto given = names_given_.find(row);
  if (given == names_given_.end() || !name_of_ || name_of_(row) == given->second) return;
  // Forgetting the name announces a change once; it is remembered again when the name is next
  // asked for.
  names_given_.erase(given);
  // Not from inside the paint: the view repaints the row it is told about.
  QMetaObject::invokeMethod(
      this,
      [this, row] {
        // By the time this queued call runs, the row may be gone.
        if (row < count()) emit dataChanged(index(row), index(row), {Qt::AccessibleTextRole});
      },
      Qt::QueuedConnection);
}

void ListModel::clear() {
  // While deferred, the reset that set_deferred began is still open, so no second one is started
  // here.
  if (!deferred_) beginResetModel();
  rows_.clear();
  names_given_.clear();
  unsorted_ = false;
  if (!deferred_) endResetModel();
}

int ListModel::count() const {
  sort_pending();
  return static_cast<int>(rows_.size());
}

std::string ListModel::text(int row) const {
  if (row < 0 || row >= count()) return {};
  return rows_[static_cast<std::size_t>(row)].text;
}

void ListModel::set_row_size(int width, int height) {
  row_width_ = width;
  row_height_ = height;
  if (!rows_.empty()) emit dataChanged(index(0), index(count() - 1), {Qt::SizeHintRole});
  emit layoutChanged();
}

void ListModel::set_deferred(bool deferred) {
  // Returning on an unchanged mode keeps beginResetModel and endResetModel paired.
  if (deferred == deferred_) return;
  if (deferred) beginResetModel();
  names_given_.clear();
  deferred_ = deferred;
  if (!deferred) {
    // The sort comes before the end of the reset, because views read the rows in answer to it.
    sort_pending();
    endResetModel();
  }
}

// Const so that count() can call it, which is why the rows and the flag are mutable.
void ListModel::sort_pending() const {
  if (!unsorted_) return;
  std::stable_sort(rows_.begin(), rows_.end(), [](const Row& a, const Row& b) { return a.key->compare(*b.key) < 0; });
  unsorted_ = false;
}

}  // namespace orvik::platform::qt
