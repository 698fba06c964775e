// What assistive technology is told about list rows on Linux: Qt's
// accessible interfaces of a list view, as the AT-SPI bridge reads them.
// Owner-drawn rows are list items named with the labels the program keeps
// for them, and a label that changes is announced once the row shows it.
#include <QAccessible>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "odlb/owner_drawn_list.h"
#include "platform/qt/list_view.h"

namespace orvik {
namespace {

constexpr std::uint32_t kChildVisible = 0x40000000 | 0x10000000;  // WS_CHILD, WS_VISIBLE

struct Lists {
  Lists() {
    host.resize(400, 300);
    parent.Attach(&host);
  }
  ~Lists() { parent.Detach(); }
  platform::qt::ListView& view_of(platform::ListBox& list) {
    return *static_cast<platform::qt::ListView*>(list.Handle());
  }
  QWidget host;
  platform::Window parent;
};

struct RowSeen {
  QAccessible::Role role;
  std::string name;
  bool operator==(const RowSeen&) const = default;
};

std::vector<RowSeen> rows_seen(QWidget& view) {
  std::vector<RowSeen> seen;
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&view);
  if (list == nullptr) return seen;
  for (int i = 0; i < list->childCount(); ++i) {
    QAccessibleInterface* row = list->child(i);
    if (row != nullptr) seen.push_back({row->role(), row->text(QAccessible::Name).toStdString()});
  }
  return seen;
}

// Rows changed for assistive technology, by row, since the spy began.
std::vector<int> announced_rows(const QSignalSpy& spy) {
  std::vector<int> rows;
  for (const QList<QVariant>& change : spy) {
    const auto roles = change.at(2).value<QList<int>>();
    if (roles.contains(Qt::AccessibleTextRole)) rows.push_back(change.at(0).toModelIndex().row());
  }
  return rows;
}

TEST(ListAccessibility, OwnerDrawnRowsAreListItemsNamedWithTheirLabels) {
  Lists lists;
  ODLB_ItemListBox list;
  ASSERT_TRUE(list.Create(kChildVisible, {0, 0, 300, 200}, lists.parent, 1001));
  list.AddRow("/p/report.txt", "report.txt", "");
  list.AddRow("/p/写真.png", "写真.png", "");
  list.AddRow("/p/folder/", "/p/folder/", "");
  const std::vector<RowSeen> expected = {{QAccessible::ListItem, "report.txt"},
                                         {QAccessible::ListItem, "写真.png"},
                                         {QAccessible::ListItem, "/p/folder/"}};
  EXPECT_EQ(rows_seen(lists.view_of(list)), expected);
}

TEST(ListAccessibility, PlainRowsAreNamedWithTheirTexts) {
  Lists lists;
  platform::ListBox list;
  ASSERT_TRUE(list.Create(kChildVisible | platform::kListSort, {0, 0, 300, 200}, lists.parent, 1000));
  for (const char* text : {"b.txt", "a.txt"}) list.AddString(text);
  const std::vector<RowSeen> expected = {{QAccessible::ListItem, "a.txt"}, {QAccessible::ListItem, "b.txt"}};
  EXPECT_EQ(rows_seen(lists.view_of(list)), expected);
}

// A later pass relabels rows: the names follow at once, and the rows that
// assistive technology has been told about are announced as changed when
// they are painted again, only those and only once.
TEST(ListAccessibility, ChangedLabelsAreAnnouncedWhenTheRowIsShown) {
  Lists lists;
  lists.host.show();
  ODLB_ItemListBox list;
  ASSERT_TRUE(list.Create(kChildVisible, {0, 0, 300, 200}, lists.parent, 1001));
  for (const char* path : {"/p/a.txt", "/p/b.txt", "/p/c.txt"}) list.AddRow(path, path, "");
  platform::qt::ListView& view = lists.view_of(list);
  view.grab();
  ASSERT_EQ(rows_seen(view).size(), 3u);
  QSignalSpy changes(&view.rows(), &QAbstractItemModel::dataChanged);

  // Painted again without a change: nothing to announce.
  view.grab();
  QCoreApplication::processEvents();
  EXPECT_EQ(announced_rows(changes), std::vector<int>{});

  list.SetLabel(0, "a.txt");
  list.SetLabel(2, "c.txt");
  EXPECT_EQ(rows_seen(view)[2].name, "c.txt");
  // The names were asked again above; the rows' next paint finds nothing new.
  view.grab();
  QCoreApplication::processEvents();
  EXPECT_EQ(announced_rows(changes), std::vector<int>{});

  list.SetLabel(1, "b.txt");
  view.grab();
  QCoreApplication::processEvents();
  EXPECT_EQ(announced_rows(changes), std::vector<int>{1});
  view.grab();
  QCoreApplication::processEvents();
  EXPECT_EQ(announced_rows(changes), std::vector<int>{1});
  EXPECT_EQ(rows_seen(view)[1].name, "b.txt");
}

}  // namespace
}  // namespace orvik
