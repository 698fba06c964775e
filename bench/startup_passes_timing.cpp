// The main dialog's start in the folder this program lies in, like orvik's
// own: how long the initialisation spent on thumbnails (lookups and
// renderings, timed around each call; the window is shown as soon as it
// ends, so the background completion that follows is not counted), and how
// long both deferred passes take over the rows as the initialisation left
// them, run once more on both lists once the dialog is shown, and fits of
// the item list's width. On a second start over cached thumbnails the
// passes are all the work there is.
//   startup_passes_timing               prints the figures
//   startup_passes_timing --fill-cache  renders every row's thumbnail first
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "app/main_dialog.h"
#include "app/plain_list.h"
#include "files/path_primitives.h"
#include "platform/application.h"
#include "platform/ui_thread.h"
#include "support/test_environment.h"
#include "thumbs/background_completion.h"
#include "thumbs/deferred_fill.h"
#include "thumbs/render_thumbnail.h"
#include "thumbs/thumb_path.h"
#include "thumbs/thumb_services.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms_between(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

struct Spent {
  int calls = 0;
  double ms = 0;
};

template <typename Work>
auto timed(const std::atomic<bool>& counting, Spent& spent, Work work) {
  if (!counting) return work();
  const auto start = Clock::now();
  auto answer = work();
  spent.ms += ms_between(start, Clock::now());
  ++spent.calls;
  return answer;
}

// Counts only while the dialog initialises, which is all on this thread.
// The dialog is shown next, and `shown` runs as soon as its loop reads the
// queue: a timer would wait until the background completion had finished
// every row.
class InitialisationTimedDialog : public orvik::MainDialog {
 public:
  bool OnInitDialog() override {
    initialising = true;
    const bool answer = MainDialog::OnInitDialog();
    initialising = false;
    queue_.Post(shown);
    return answer;
  }
  std::atomic<bool> initialising{false};
  std::function<void()> shown;

 private:
  orvik::platform::UiTaskQueue queue_;
};

template <typename List>
int rows_without_thumbnail(List& list) {
  int missing = 0;
  for (int row = 0; row < list.RowCount(); ++row) missing += orvik::path_exists(list.GetThumbPath(row).c_str()) ? 0 : 1;
  return missing;
}

}  // namespace

int main(int argc, char** argv) {
  const bool fill_cache = argc > 1 && std::string(argv[1]) == "--fill-cache";
  orvik::testing::prepare_test_environment();
  const orvik::platform::ToolkitSession session;
  Spent lookups;
  Spent renders;
  InitialisationTimedDialog dialog;
  orvik::SetThumbServicesForTests(
      [&](const std::string& item) {
        return timed(dialog.initialising, lookups, [&] { return orvik::ThumbPathFor(item); });
      },
      [&](const std::string& item, const std::string& thumb) {
        return timed(dialog.initialising, renders, [&] { return orvik::RenderThumbnail(item, thumb); });
      });
  const auto start = Clock::now();
  dialog.shown = [&] {
    const auto shown = Clock::now();
    std::printf("rows %d, shown after %.1f ms; thumbnail work in the initialisation %.1f ms (%d lookups %.1f ms, %d renderings %.1f ms)\n",
                dialog.ItemList().RowCount(), ms_between(start, shown), lookups.ms + renders.ms, lookups.calls,
                lookups.ms, renders.calls, renders.ms);
    // Fits of the item list's width, each a single step on the user-interface
    // thread: after every label was set anew (as the background work sets
    // them), and with nothing changed since (as after a pass that changed
    // few rows).
    orvik::ODLB_ItemListBox& items = dialog.ItemList();
    for (int row = 0; row < items.RowCount(); ++row) items.SetLabel(row, items.GetLabel(row));
    const auto fit_all = Clock::now();
    orvik::FitHorizontalExtent(&items);
    const auto fit_none = Clock::now();
    orvik::FitHorizontalExtent(&items);
    std::printf("extent fit of the item list: every label new %.1f ms, none %.1f ms\n", ms_between(fit_all, fit_none),
                ms_between(fit_none, Clock::now()));
    // The passes below do all the work themselves: renders in flight in the
    // background would otherwise hold them at the render gate.
    if (orvik::BackgroundCompletion* background = orvik::BackgroundFor(dialog.ItemList())) background->Stop();
    if (fill_cache) {
      const int rows = dialog.ItemList().RowCount();
      for (int pass = 0; rows_without_thumbnail(dialog.ItemList()) > 0 && pass < rows + 10; ++pass) {
        orvik::SetODLB_D_I(dialog.ItemList());
      }
      std::printf("rows still without a thumbnail: %d\n", rows_without_thumbnail(dialog.ItemList()));
    } else {
      const int missing = rows_without_thumbnail(dialog.ItemList()) + rows_without_thumbnail(dialog.DropList());
      const auto passes = Clock::now();
      orvik::SetODLB_D_I(dialog.ItemList());
      orvik::SetODLB_D_I(dialog.DropList());
      std::printf("both deferred passes %.1f ms (rows without a thumbnail before them: %d)\n",
                  ms_between(passes, Clock::now()), missing);
    }
    dialog.EndDialog(orvik::platform::kIdCancel);
  };
  dialog.DoModal();
  orvik::SetThumbServicesForTests(nullptr, nullptr);
  return 0;
}
