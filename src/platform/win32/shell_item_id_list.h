// An item identifier list that the shell allocated, freed with the shell's
// allocator when it goes. The allocator is borrowed: whoever holds it must
// outlive the list.
#pragma once

#include <windows.h>
// After windows.h, which it builds on.
#include <shlobj.h>

#include <utility>

namespace orvik::platform::win32 {

class ShellItemIdList {
 public:
  explicit ShellItemIdList(IMalloc& allocator) : allocator_(allocator) {}
  ~ShellItemIdList() { reset(); }
  ShellItemIdList(const ShellItemIdList&) = delete;
  ShellItemIdList& operator=(const ShellItemIdList&) = delete;

  // For an out parameter: frees what was held and answers the slot.
  PIDLIST_RELATIVE* put() {
    reset();
    return &list_;
  }
  PIDLIST_RELATIVE get() const { return list_; }
  void reset() {
    if (list_ != nullptr) allocator_.Free(std::exchange(list_, nullptr));
  }

 private:
  IMalloc& allocator_;
  PIDLIST_RELATIVE list_ = nullptr;
};

}  // namespace orvik::platform::win32
