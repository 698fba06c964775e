// Drags over the dialog's lists as Qt delivers them: which drags the drop
// list takes, as what action, and what its rows become; and when a press
// that moves becomes the list object's pointer move.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/main_dialog.h"
#include "platform/qt/list_view.h"
#include "res/resource_ids.h"
#include "support/private_cache.h"
#include "support/ui_driver.h"

// Builds Qt drag, drop and mouse events by hand, sends them straight to the viewports of a live
// dialog's lists, and checks both the answer left in the event and the rows or calls that follow.
// Each test makes its own MainDialog and works inside the callback given to run_dialog, while the
// list views exist. A payload from mime goes through deliver, which sends one event per call, so
// the test itself decides whether an enter precedes a drop. Row changes come after the drop event
// returns, so those tests let the event loop run before looking.
ORVIK_SUITE_USES_PRIVATE_CACHE();

namespace orvik {
namespace {

using testing::run_dialog;

// The id must name a list control: qobject_cast gives null for any other widget, and the tests
// dereference the result at once.
platform::qt::ListView* view_of(MainDialog& dialog, int id) {
  return qobject_cast<platform::qt::ListView*>(static_cast<QWidget*>(dialog.GetDlgItem(id)));
}

std::unique_ptr<QMimeData> mime(const QString& format, const std::string& bytes) {
  auto data = std::make_unique<QMimeData>();
  // The explicit length keeps the payload byte for byte, and QByteArray copies it, so the string
  // need not outlive the call.
  data->setData(format, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  return data;
}

struct DragAnswer {
  bool accepted = false;
  Qt::DropAction action = Qt::IgnoreAction;
};

// Enters, moves over and then drops on the view's middle, as a drag would.
template <typename Event>
DragAnswer deliver(QWidget& viewport, const QMimeData& data, Qt::DropActions offered,
                   Qt::KeyboardModifiers held = Qt::NoModifier) {
  // One call makes a single event of the given type. The event only points to the data, which the
  // caller must keep alive until the call returns.
  Event event(viewport.rect().center(), offered, &data, Qt::LeftButton, held);
  // sendEvent returns after the view has handled the event, so the answer can be read from it
  // straight away.
  QCoreApplication::sendEvent(&viewport, &event);
  return {event.isAccepted(), event.dropAction()};
}

constexpr Qt::DropActions kCopyOrMove = Qt::CopyAction | Qt::MoveAction;
const QString kUriList = QStringLiteral("text/uri-list");

TEST(QtListDrop, OnlyTheDropListTakesDrops) {
  MainDialog dialog;
  run_dialog(dialog, [&] {
    EXPECT_TRUE(view_of(dialog, IDC_DROP_LIST)->viewport()->acceptDrops());
    EXPECT_FALSE(view_of(dialog, IDC_ITEM_LIST)->viewport()->acceptDrops());
    EXPECT_FALSE(view_of(dialog, IDC_PLAIN_LIST)->viewport()->acceptDrops());
    EXPECT_FALSE(view_of(dialog, IDC_DROP_LIST)->dragEnabled());
  });
}

TEST(QtListDrop, DragsOfLocalFilesAreTakenAsCopiesAndOthersRefused) {
  const struct {
    const char* name;
    QString format;
    std::string bytes;
    Qt::DropActions offered;
    bool accepted;
    Qt::KeyboardModifiers held = Qt::NoModifier;
  } cases[] = {
      {"local files, copy or move", kUriList, "file:///a\r\nfile:///b\r\n", kCopyOrMove, true},
      {"shift held, which proposes a move", kUriList, "file:///a\r\n", kCopyOrMove, true, Qt::ShiftModifier},
      {"one local among others", kUriList, "http://x/y\r\nfile://localhost/a\r\n", Qt::CopyAction, true},
      {"move only", kUriList, "file:///a\r\n", Qt::MoveAction, false},
      {"link only", kUriList, "file:///a\r\n", Qt::LinkAction, false},
      {"only other hosts", kUriList, "file://server/a\r\nhttp://x/y\r\n", kCopyOrMove, false},
      {"only bad escapes", kUriList, "file:///a%00\r\nfile:///b%2Fc\r\n", kCopyOrMove, false},
      {"empty list", kUriList, "", kCopyOrMove, false},
      {"text, not a uri-list", QStringLiteral("text/plain"), "file:///a\r\n", kCopyOrMove, false},
  };
  MainDialog dialog;
  run_dialog(dialog, [&] {
    QWidget& viewport = *view_of(dialog, IDC_DROP_LIST)->viewport();
    for (const auto& c : cases) {
      const auto data = mime(c.format, c.bytes);
      // Enter and move are answered separately, so both must give the same result for the same
      // data.
      for (const DragAnswer answer : {deliver<QDragEnterEvent>(viewport, *data, c.offered, c.held),
                                      deliver<QDragMoveEvent>(viewport, *data, c.offered, c.held)}) {
        EXPECT_EQ(answer.accepted, c.accepted) << c.name;
        // The action matters only for an accepted drag. With Shift held and both actions offered,
        // it must still be a copy.
        if (c.accepted) EXPECT_EQ(answer.action, Qt::CopyAction) << c.name;
      }
    }
  });
}

// The rows come once the drop has been answered, exactly as the list named
// them: order, duplicates and bytes that are not UTF-8 kept.
TEST(QtListDrop, ADroppedListBecomesTheRows) {
  MainDialog dialog;
  run_dialog(dialog, [&] {
    ODLB_DropItemListBox& list = dialog.DropList();
    QWidget& viewport = *view_of(dialog, IDC_DROP_LIST)->viewport();
    // Kept to show at the end that the drop changes the drop list's paths but not the dialog's own
    // files.
    const FileList listed = dialog.Files();
    // Four lines give three rows: the # line is skipped, %20 becomes a space, %95%5C becomes the
    // two raw bytes 0x95 0x5C, and the repeated path stays.
    const auto data = mime(kUriList, "file:///d/b%20b\r\n# a comment\r\nfile:///d/%95%5C\r\nfile:///d/b%20b\r\n");
    deliver<QDragEnterEvent>(viewport, *data, kCopyOrMove);
    const DragAnswer answer = deliver<QDropEvent>(viewport, *data, kCopyOrMove);
    EXPECT_TRUE(answer.accepted);
    EXPECT_EQ(answer.action, Qt::CopyAction);
    QTest::qWait(50);
    const FileList dropped = {"/d/b b", "/d/\x95\x5C", "/d/b b"};
    EXPECT_EQ(list.Paths, dropped);
    ASSERT_EQ(list.RowCount(), 3);
    EXPECT_EQ(list.GetCount(), 3);
    for (int row = 0; row < 3; ++row) EXPECT_EQ(list.GetPath(row), dropped[static_cast<std::size_t>(row)]);
    EXPECT_EQ(dialog.Files(), listed);
  });
}

TEST(QtListDrop, ARefusedDropLeavesTheRows) {
  MainDialog dialog;
  run_dialog(dialog, [&] {
    ODLB_DropItemListBox& list = dialog.DropList();
    QWidget& viewport = *view_of(dialog, IDC_DROP_LIST)->viewport();
    const FileList before = list.Paths;
    // With no rows at the start, a drop that wrongly cleared the list would go unnoticed.
    ASSERT_FALSE(before.empty());
    for (const auto& [bytes, offered] : {std::pair{std::string("http://x/y\r\n"), kCopyOrMove},
                                         std::pair{std::string("file:///a\r\n"), Qt::DropActions(Qt::MoveAction)}}) {
      // The first payload has no local file, the second offers only a move. No enter is sent, so
      // the drop handler has to refuse by itself.
      const auto data = mime(kUriList, bytes);
      EXPECT_FALSE(deliver<QDropEvent>(viewport, *data, offered).accepted) << bytes;
    }
    // Gives a late row change the same time to appear as after an accepted drop.
    QTest::qWait(50);
    EXPECT_EQ(list.Paths, before);
    EXPECT_EQ(list.RowCount(), static_cast<int>(before.size()));
  });
}

// Counts the pointer moves the view hands on.
class MoveCountingList : public ODLB_DropItemListBox {
 public:
  // The base handler is not called, so a counted move has no other effect.
  void OnMouseMove() override { ++moves; }
  int moves = 0;
};

void send_mouse(QWidget& viewport, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
  // Qt reports no button for a move; the held ones are in buttons, which for a release no longer
  // includes the released one.
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, viewport.mapToGlobal(at), button, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(&viewport, &event);
}

TEST(QtListDrop, APressReachesTheListObjectOnceMovedTheDragDistance) {
  MainDialog dialog;
  run_dialog(dialog, [&] {
    platform::qt::ListView& view = *view_of(dialog, IDC_DROP_LIST);
    MoveCountingList counting;
    view.set_owner(&counting);
    QWidget& viewport = *view.viewport();
    const QPoint press = view.visualRect(view.model()->index(0, 0)).center();
    // With a distance of 10, the moves below are 20 pixels with no button, then 9 and 10 with the
    // button held; only the last of these counts, so the limit is inclusive.
    const int distance = QApplication::startDragDistance();
    send_mouse(viewport, QEvent::MouseMove, press + QPoint(distance * 2, 0), Qt::NoButton);
    EXPECT_EQ(counting.moves, 0) << "no button";
    send_mouse(viewport, QEvent::MouseButtonPress, press, Qt::LeftButton);
    send_mouse(viewport, QEvent::MouseMove, press + QPoint(distance - 1, 0), Qt::LeftButton);
    EXPECT_EQ(counting.moves, 0) << "short of the distance";
    send_mouse(viewport, QEvent::MouseMove, press + QPoint(0, distance), Qt::LeftButton);
    EXPECT_EQ(counting.moves, 1) << "at the distance";
    send_mouse(viewport, QEvent::MouseButtonRelease, press, Qt::NoButton);
    send_mouse(viewport, QEvent::MouseMove, press + QPoint(distance * 2, 0), Qt::NoButton);
    EXPECT_EQ(counting.moves, 1) << "after the release";
    // The view must get its real owner back before counting is destroyed at the end of this
    // callback.
    view.set_owner(&dialog.DropList());
  });
}

}  // namespace
}  // namespace orvik
