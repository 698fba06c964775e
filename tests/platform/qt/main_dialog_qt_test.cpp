#include <QFontInfo>
#include <QWidget>

#include <gtest/gtest.h>

#include "app/main_dialog.h"
#include "support/ui_driver.h"

namespace orvik {
namespace {

// The templates' font is a Windows face; on Linux it must resolve to its
// metric-compatible IPA face at 9 points, not to a fallback.
TEST(QtTemplateFont, MainDialogUsesIpaPGothicAtNinePoints) {
  MainDialog dialog;
  QString family;
  int points = 0;
  testing::when_shown([&] {
    const QFontInfo info(static_cast<QWidget*>(dialog.Handle())->font());
    const QFontInfo list(static_cast<QWidget*>(dialog.GetDlgItem(1000))->font());
    family = list.family() == info.family() ? info.family() : QStringLiteral("(list differs) ") + list.family();
    points = info.pointSize();
    dialog.EndDialog(platform::kIdCancel);
  });
  dialog.DoModal();
  EXPECT_EQ(family.toStdString(), "IPAPGothic");
  EXPECT_EQ(points, 9);
}

}  // namespace
}  // namespace orvik

#include <QAction>

#include "res/resource_ids.h"

namespace orvik {
namespace {

// Linux has no window menu for programs: the about item is in the dialog's
// context menu, with the same text and accelerator.
TEST(QtMainDialog, AboutItemIsInTheContextMenu) {
  MainDialog dialog;
  QStringList texts;
  testing::when_shown([&] {
    for (QAction* action : static_cast<QWidget*>(dialog.Handle())->findChildren<QAction*>()) {
      if (action->property("command").toUInt() == IDM_ABOUTBOX) texts << action->text();
    }
    dialog.EndDialog(platform::kIdCancel);
  });
  dialog.DoModal();
  EXPECT_EQ(texts, QStringList{QStringLiteral("Orvik のﾊﾞｰｼﾞｮﾝ情報(&A)...")});
}

}  // namespace
}  // namespace orvik
