#include "platform/wait_cursor.h"

#include <QApplication>

namespace orvik::platform {

// Qt keeps a stack of override cursors, so nesting needs no count here.
WaitCursor::WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

}  // namespace orvik::platform
