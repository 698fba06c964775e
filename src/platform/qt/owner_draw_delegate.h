// Paints an owner-drawn list's rows by asking the program's list object,
// with the same request a Windows list box sends: row index, action, state
// bits, rectangle and a drawing context over the view's painter.
#pragma once

#include <QStyledItemDelegate>

namespace orvik::platform::qt {

class ListView;

class OwnerDrawDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit OwnerDrawDelegate(ListView& view);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  ListView& view_;
};

}  // namespace orvik::platform::qt
