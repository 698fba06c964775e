// Time from the program's start to the main dialog shown with its folder
// listed: this program lies in the folder it lists, like orvik itself.
// bench/dialog_startup.sh places it in folders of 1,000 to 100,000 entries.
#include <chrono>
#include <cstdio>

#include "app/main_dialog.h"
#include "platform/application.h"
#include "platform/list_box.h"
#include "res/resource_ids.h"
#include "support/test_environment.h"
#include "support/ui_driver.h"

int main() {
  const auto start = std::chrono::steady_clock::now();
  orvik::testing::prepare_test_environment();
  const orvik::platform::ToolkitSession session;
  orvik::MainDialog dialog;
  orvik::testing::when_shown([&] {
    const auto shown = std::chrono::steady_clock::now();
    orvik::platform::ListBox list;
    list.Attach(dialog.GetDlgItem(IDC_PLAIN_LIST));
    std::printf("rows %d shown after %.1f ms\n", list.GetCount(),
                std::chrono::duration<double, std::milli>(shown - start).count());
    dialog.EndDialog(orvik::platform::kIdCancel);
  });
  dialog.DoModal();
  return 0;
}
