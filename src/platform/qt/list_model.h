// The rows of a list box on Linux. A sorting list keeps its rows in collation
// order (case ignored, as a sorting list box does); while redrawing is off,
// rows are only appended and are sorted once when it is switched on again,
// so filling a large list is not quadratic.
//
// A list whose owner names its rows itself (an owner-drawn list keeps its
// labels in the program's row store) answers the owner's text as each row's
// accessible name, and tells assistive technology when a row it has asked
// about shows a different text.
#pragma once

#include <QAbstractListModel>
#include <QCollator>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace orvik::platform::qt {

class ListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  explicit ListModel(bool sorting, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  void add(const std::string& text);
  // Appends `texts` as `add` does one by one; a sorting list that sorts
  // later makes the collation keys of many rows on several threads.
  void add_all(const std::vector<std::string>& texts);
  void clear();
  void reserve(int more) { rows_.reserve(rows_.size() + static_cast<std::size_t>(std::max(more, 0))); }
  int count() const;
  std::string text(int row) const;
  void set_row_size(int width, int height);
  int row_height() const { return row_height_; }
  void set_deferred(bool deferred);
  // Where the rows' accessible names come from; none: the row texts.
  void set_accessible_names(std::function<std::string(int row)> name_of) { name_of_ = std::move(name_of); }
  // Called when `row` is painted: a changed name is announced.
  void row_shown(int row);

 private:
  struct Row {
    std::string text;
    std::optional<QCollatorSortKey> key;  // only in a sorting list
  };
  void sort_pending() const;
  std::vector<Row>::iterator sorted_place(const QCollatorSortKey& key) const;

  const bool sorting_;
  QCollator collator_;
  mutable std::vector<Row> rows_;
  mutable bool unsorted_ = false;
  bool deferred_ = false;
  int row_width_ = 0;
  int row_height_ = 16;
  std::function<std::string(int)> name_of_;
  // The names assistive technology was given, by row, until they change.
  mutable std::unordered_map<int, std::string> names_given_;
};

}  // namespace orvik::platform::qt
