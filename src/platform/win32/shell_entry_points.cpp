#include "platform/win32/shell_entry_points.h"

namespace orvik::platform::win32 {
namespace {

class SystemShell final : public ShellEntryPoints {
 public:
  HRESULT get_malloc(IMalloc** allocator) override { return ::SHGetMalloc(allocator); }
  HRESULT get_desktop_folder(IShellFolder** desktop) override { return ::SHGetDesktopFolder(desktop); }
  HRESULT co_initialize() override { return ::CoInitialize(nullptr); }
};

}  // namespace

ShellEntryPoints& system_shell() {
  static SystemShell shell;
  return shell;
}

}  // namespace orvik::platform::win32
