// How long a drop of 1,000 pictures on the drop list takes to be answered
// (rows in, labels in place, the list painted), against the same work done
// the way start-up does it (the filling pass, then the deferred pass) in
// the same run. Each round uses pictures that no pass has seen, so both
// sides find the cache without their thumbnails.
#include <chrono>
#include <cstdio>
#include <string>

#include "app/item_list_fill.h"
#include "app/main_dialog.h"
#include "platform/application.h"
#include "support/test_environment.h"
#include "support/ui_driver.h"
#include "thumbs/cache_root.h"
#include "thumbs/deferred_fill.h"
#include "thumbs/thumbnail_checks.h"

namespace {

constexpr int kPictures = 1000;
constexpr int kRounds = 3;

orvik::FileList write_pictures(const orvik::testing::TempFolder& folder, const std::string& name) {
  const std::string picture = orvik::testing::quadrant_bmp(64, 64);
  orvik::FileList paths;
  for (int i = 0; i < kPictures; ++i) {
    paths.push_back(folder.write_file(name + "/picture " + std::to_string(i) + ".bmp", picture));
  }
  return paths;
}

int labelled_rows(orvik::ODLB_DropItemListBox& list) {
  int labelled = 0;
  for (int row = 0; row < list.RowCount(); ++row) labelled += list.GetLabel(row).empty() ? 0 : 1;
  return labelled;
}

template <typename Work>
double milliseconds(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
  orvik::testing::prepare_test_environment();
  const orvik::platform::ToolkitSession session;
  const orvik::testing::CacheRoot cache;
  const orvik::testing::TempFolder pictures;
  orvik::MainDialog dialog;
  orvik::testing::when_shown([&] {
    orvik::ODLB_DropItemListBox& list = dialog.DropList();
    for (int round = 0; round < kRounds; ++round) {
      const orvik::FileList at_start = write_pictures(pictures, "start" + std::to_string(round));
      const orvik::FileList dropped = write_pictures(pictures, "drop" + std::to_string(round));
      const double fill = milliseconds([&] {
        orvik::FillItemList(list, at_start);
        orvik::SetODLB_D_I(list);
        orvik::testing::paint_now(list);
      });
      const double drop = milliseconds([&] {
        list.OnDropFiles(dropped);
        orvik::testing::paint_now(list);
      });
      std::printf("round %d: start-up passes %.1f ms, drop %.1f ms (%.2fx, %+.1f ms); labels %d of %d; "
                  "bound 2100 ms\n",
                  round, fill, drop, drop / fill, drop - fill, labelled_rows(list), kPictures);
    }
    dialog.EndDialog(orvik::platform::kIdCancel);
  });
  dialog.DoModal();
  return 0;
}
