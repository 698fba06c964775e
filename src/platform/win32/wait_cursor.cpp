/*
 * Shows the wait cursor while at least one WaitCursor lives: the first saves the earlier cursor,
 * the last to go restores it.
 */
#include "platform/wait_cursor.h"

#include <windows.h>

namespace orvik::platform {
namespace {

int depth = 0;
HCURSOR restore_to = nullptr;

}  // namespace

WaitCursor::WaitCursor() {
  if (depth++ == 0) restore_to = ::SetCursor(::LoadCursorA(nullptr, MAKEINTRESOURCEA(32514)));  // IDC_WAIT
}

WaitCursor::~WaitCursor() {
  if (--depth == 0) ::SetCursor(restore_to);
}

}  // namespace orvik::platform
