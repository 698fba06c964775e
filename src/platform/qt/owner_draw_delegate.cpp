#include "platform/qt/owner_draw_delegate.h"

#include <QPainter>

#include <algorithm>

#include "platform/list_box.h"
#include "platform/qt/list_view.h"
#include "platform/qt/qt_context.h"

namespace orvik::platform::qt {

OwnerDrawDelegate::OwnerDrawDelegate(ListView& view) : QStyledItemDelegate(&view), view_(view) {}

void OwnerDrawDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  ListBox* owner = view_.owner();
  if (owner == nullptr) return;
  painter->save();
  {
    QtContext dc(*painter);
    // A row's context comes as a list box hands it over on Windows: the
    // window text colour on the window colour, so that a label drawn in the
    // context's own colours stays readable on dark themes too.
    dc.set_text_colour(system_colour(SystemColour::WindowText));
    dc.set_background_colour(system_colour(SystemColour::Window));
    DrawItemRequest request;
    request.control_type = kOwnerDrawListBox;
    request.item_id = index.row();
    request.action = kActionDrawEntire;
    if (option.state.testFlag(QStyle::State_Selected)) request.state |= kStateSelected;
    if (option.state.testFlag(QStyle::State_HasFocus)) request.state |= kStateFocus;
    if (!option.state.testFlag(QStyle::State_Enabled)) request.state |= kStateDisabled;
    request.window = &view_;
    request.dc = &dc;
    const QRect r = option.rect;
    request.rect = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    owner->DrawItem(request);
  }
  painter->restore();
  view_.rows().row_shown(index.row());
}

// Every row is as high as the list's fixed row height and, like a list
// box's, as wide as the list or its horizontal extent.
QSize OwnerDrawDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  return QSize(std::max(view_.horizontal_extent(), view_.viewport()->width()), view_.rows().row_height());
}

}  // namespace orvik::platform::qt
