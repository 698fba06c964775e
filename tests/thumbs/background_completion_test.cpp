// The background work that follows the deferred pass: the rows it leaves
// get their thumbnails on worker threads, a drop cancels what the earlier
// rows still waited for, closing stops the work and leaves only whole
// thumbnail files, and the title shows the progress while the work runs.
#include "thumbs/background_completion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "app/item_list_fill.h"
#include "app/main_dialog.h"
#include "files/label_elision.h"
#include "files/path_primitives.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/list_box.h"
#include "platform/separator.h"
#include "platform/system_metrics.h"
#include "progress/progress_counter.h"
#include "support/native_files.h"
#include "support/program_run.h"
#include "support/ui_driver.h"
#include "support/ui_events.h"
#include "thumbs/cache_root.h"
#include "thumbs/deferred_fill.h"
#include "thumbs/render_thumbnail.h"
#include "thumbs/thumb_path.h"
#include "thumbs/thumb_services.h"
#include "thumbs/thumbnail_checks.h"
#include "thumbs/unreachable_roots.h"

namespace orvik {
namespace {

using namespace std::chrono_literals;

const std::string S(1, platform::kPathSeparator);
constexpr auto kPatience = 30s;

// A drop list that notes every thumbnail path written into its rows.
class WatchedList : public ODLB_DropItemListBox {
 public:
  bool SetThumbPath(int index, const std::string& text) override {
    written.push_back(text);
    return ODLB_DropItemListBox::SetThumbPath(index, text);
  }
  std::vector<std::string> written;
};

// A clock that moves only while the renderer works, a renderer that can
// hold an item until the test lets it go, and a note of the thread each
// item was rendered on.
class BackgroundWork : public ::testing::Test {
 protected:
  void SetUp() override {
    root_memory() = RootMemory{};
    progress_totals() = ProgressTotals{};
    platform::set_clock_for_tests([this] { return now.load(); }, [this](std::uint32_t ms) { now += ms; });
    SetThumbServicesForTests(nullptr, [this](const std::string& item, const std::string& thumb) {
      now += render_ms;
      std::unique_lock lock(mutex);
      ++renders[item];
      render_thread[item] = std::this_thread::get_id();
      changed.notify_all();
      changed.wait(lock, [&] { return held.count(item) == 0; });
      return testing::write_native_file(thumb, "emf");
    });
  }
  void TearDown() override {
    release_all();
    background.reset();
    SetThumbServicesForTests(nullptr, nullptr);
    platform::set_clock_for_tests(nullptr, nullptr);
    root_memory() = RootMemory{};
    progress_totals() = ProgressTotals{};
  }

  FileList make_items(const std::string& folder, int count) {
    FileList items;
    for (int i = 0; i < count; ++i) {
      items.push_back(root.folder().write_file(folder + S + "f" + std::to_string(i) + ".txt"));
    }
    return items;
  }

  template <typename List>
  std::string completed(const List& list, const FileList& items) {
    std::string marks;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
      const bool done = list.GetPath(i) == items[i] && list.GetThumbPath(i) == ThumbPathFor(items[i]) &&
                        list.GetLabel(i) == "f" + std::to_string(i) + ".txt" &&
                        path_exists(list.GetThumbPath(i).c_str());
      marks += done ? 'x' : '.';
    }
    return marks;
  }

  bool settle() {
    return testing::handle_events_until([this] { return !background->Busy(); }, kPatience);
  }
  int render_count(const std::string& item) {
    const std::lock_guard lock(mutex);
    return renders.count(item) != 0 ? renders[item] : 0;
  }
  void hold(const std::string& item) {
    const std::lock_guard lock(mutex);
    held.insert(item);
  }
  void release_all() {
    {
      const std::lock_guard lock(mutex);
      held.clear();
    }
    changed.notify_all();
  }

  testing::CacheRoot root;
  std::atomic<std::uint32_t> now{7000};
  std::atomic<std::uint32_t> render_ms{1500};  // one render uses up a pass's second
  std::mutex mutex;
  std::condition_variable changed;
  std::map<std::string, int> renders;
  std::map<std::string, std::thread::id> render_thread;
  std::set<std::string> held;
  std::unique_ptr<BackgroundCompletion> background = std::make_unique<BackgroundCompletion>();
};

// As at start-up: both lists hold the same items, the passes get one row
// done each, and the workers make every other thumbnail once.
TEST_F(BackgroundWork, RowsThePassesLeaveAreCompletedOnWorkers) {
  ODLB_ItemListBox items_list;
  ODLB_DropItemListBox drop_list;
  background->Serve(items_list);
  background->Serve(drop_list);
  const FileList items = make_items("items", 30);
  for (const std::string& item : items) {
    items_list.AddRow(item, elide_path(item, 30), "");
    drop_list.AddRow(item, elide_path(item, 30), "");
  }
  ASSERT_TRUE(SetODLB_D_I(items_list));
  ASSERT_TRUE(SetODLB_D_I(drop_list));
  EXPECT_EQ(completed(items_list, items), "x" + std::string(29, '.')) << "the pass's own second";
  EXPECT_EQ(completed(drop_list, items), "xx" + std::string(28, '.'));

  ASSERT_TRUE(settle());
  EXPECT_EQ(completed(items_list, items), std::string(30, 'x'));
  EXPECT_EQ(completed(drop_list, items), std::string(30, 'x'));
  for (int i = 0; i < 30; ++i) {
    SCOPED_TRACE(items[i]);
    EXPECT_EQ(render_count(items[i]), 1);
    EXPECT_EQ(render_thread[items[i]] == std::this_thread::get_id(), i < 2) << "the passes render on this thread";
  }

  // The next start finds every thumbnail made and renders nothing.
  ODLB_ItemListBox next_start;
  background->Serve(next_start);
  for (const std::string& item : items) next_start.AddRow(item, elide_path(item, 30), "");
  ASSERT_TRUE(SetODLB_D_I(next_start));
  ASSERT_TRUE(settle());
  EXPECT_EQ(completed(next_start, items), std::string(30, 'x'));
  for (const std::string& item : items) EXPECT_EQ(render_count(item), 1) << item;
}

// A drop refills the list while a worker still renders one of the earlier
// rows: what that render finishes, and every earlier row not begun, is
// never written into the new rows.
TEST_F(BackgroundWork, ADropCancelsWhatTheEarlierRowsWaitedFor) {
  background = std::make_unique<BackgroundCompletion>(1);
  WatchedList list;
  background->Serve(list);
  const FileList before = make_items("before", 10);
  const FileList after = make_items("after", 10);
  ASSERT_TRUE(FillItemList(list, before));
  hold(before[1]);
  ASSERT_TRUE(SetODLB_D_I(list));
  ASSERT_TRUE(testing::handle_events_until([&] { return render_count(before[1]) == 1; }, kPatience));

  ASSERT_TRUE(FillItemList(list, after));
  const std::size_t written_before_drop = list.written.size();
  ASSERT_TRUE(SetODLB_D_I(list));
  release_all();
  ASSERT_TRUE(settle());

  EXPECT_EQ(completed(list, after), std::string(10, 'x'));
  for (std::size_t i = written_before_drop; i < list.written.size(); ++i) {
    for (const std::string& item : before) EXPECT_NE(list.written[i], ThumbPathFor(item)) << "write " << i;
  }
  for (int i = 2; i < 10; ++i) EXPECT_EQ(render_count(before[i]), 0) << before[i];
}

// Closing stops the work: no render begins afterwards, no row changes, and
// the cache holds only whole thumbnails, made by the real renderer.
TEST_F(BackgroundWork, StoppingLeavesOnlyWholeThumbnails) {
  SetThumbServicesForTests(nullptr, nullptr);
  platform::set_clock_for_tests([this] { return now += 400; }, nullptr);
  background = std::make_unique<BackgroundCompletion>(4);
  WatchedList list;
  background->Serve(list);
  FileList items;
  for (int i = 0; i < 40; ++i) {
    items.push_back(root.folder().write_file("pictures" + S + "p" + std::to_string(i) + ".bmp",
                                             testing::quadrant_bmp(256, 256)));
  }
  ASSERT_TRUE(FillItemList(list, items));
  ASSERT_TRUE(SetODLB_D_I(list));
  const std::size_t by_the_pass = list.written.size();
  ASSERT_TRUE(testing::handle_events_until([&] { return list.written.size() >= by_the_pass + 3; }, kPatience));

  background->Stop();
  EXPECT_FALSE(background->Busy());
  const std::size_t at_stop = list.written.size();
  background.reset();
  testing::handle_events_until([] { return false; }, 200ms);
  EXPECT_EQ(list.written.size(), at_stop) << "no row changes after the stop";
  EXPECT_LT(at_stop, items.size()) << "the stop came while rows still waited";

  std::size_t whole = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(testing::native_path(root.temp()))) {
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(name.find(".rendering"), std::string::npos) << name;
    EXPECT_EQ(name.find(".part"), std::string::npos) << name;
    if (entry.is_regular_file() && entry.path().extension() == ".emf") {
      EXPECT_TRUE(testing::PlayedThumbnail(entry.path().string()).played) << name;
      ++whole;
    }
  }
  EXPECT_GE(whole, at_stop - by_the_pass);
}

// On the dialog: the title shows the progress while the workers run and
// its own text again once every row is done; Escape closes the dialog and
// stops the work at once.
TEST_F(BackgroundWork, TheTitleShowsTheProgressAndClosingStops) {
  background.reset();
  // Every look at the clock ends the meter's pause between paints, so the
  // title shows each step; and looking takes long enough that the workers
  // finish each row before the scan takes on the next.
  platform::set_clock_for_tests(
      [this] {
        std::this_thread::sleep_for(1ms);
        return now += 100;
      },
      nullptr);
  MainDialog dialog;
  std::string title;
  std::string mid_way;
  const FileList items = make_items("dropped", 40);
  const FileList late = make_items("late", 40);
  testing::when_shown([&] {
    platform::set_main_window(&dialog);
    const auto busy = [&] { return dialog.Background().Busy(); };
    testing::handle_events_until([&] { return !busy(); }, kPatience);
    title = dialog.GetWindowText();
    // The second half waits, so that the title is looked at mid-way.
    for (std::size_t i = 20; i < items.size(); ++i) hold(items[i]);
    ASSERT_TRUE(FillItemList(dialog.DropList(), items));
    ASSERT_TRUE(SetODLB_D_I(dialog.DropList()));
    ASSERT_TRUE(testing::handle_events_until(
        [&] { return completed(dialog.DropList(), items).substr(0, 20) == std::string(20, 'x'); }, kPatience));
    mid_way = dialog.GetWindowText();
    release_all();
    ASSERT_TRUE(testing::handle_events_until([&] { return !busy(); }, kPatience));
    EXPECT_EQ(completed(dialog.DropList(), items), std::string(40, 'x'));
    EXPECT_EQ(dialog.GetWindowText(), title);

    // All but the row the pass renders on this thread wait for the test.
    for (std::size_t i = 1; i < late.size(); ++i) hold(late[i]);
    ASSERT_TRUE(FillItemList(dialog.DropList(), late));
    ASSERT_TRUE(SetODLB_D_I(dialog.DropList()));
    testing::handle_events_until([&] { return render_count(late[1]) == 1; }, kPatience);
    testing::press_key(testing::Key::kEscape);
  });
  dialog.DoModal();
  platform::set_main_window(nullptr);
  EXPECT_FALSE(dialog.Background().Busy());
  const std::string at_close = completed(dialog.DropList(), late);
  const auto late_renders = [&] {
    int begun = 0;
    for (const std::string& item : late) begun += render_count(item);
    return begun;
  };
  const int begun_at_close = late_renders();
  release_all();
  testing::handle_events_until([] { return false; }, 200ms);
  EXPECT_EQ(completed(dialog.DropList(), late), at_close) << "no row is completed after the close";
  EXPECT_EQ(at_close, "x" + std::string(39, '.'));
  EXPECT_EQ(late_renders(), begun_at_close) << "no render begins after the close";
  EXPECT_LT(begun_at_close, 40);

  // Rows 1 to 19 are the workers' and done; steps taken while the meter's
  // total was too small to show are counted all the same.
  EXPECT_EQ(mid_way.rfind(title + "    SetODLB_D_I ...  ( 19 / ", 0), 0u) << mid_way;
}

// The list's extent follows the rows the workers complete while others
// still wait, not only once the work is through: each repaint also fits it,
// measuring only the labels set since.
TEST_F(BackgroundWork, TheExtentFollowsTheRowsWhileTheWorkRuns) {
  background.reset();
  MainDialog dialog;
  testing::when_shown([&] {
    ODLB_DropItemListBox& list = dialog.DropList();
    ASSERT_TRUE(testing::handle_events_until([&] { return !dialog.Background().Busy(); }, kPatience));
    testing::handle_events_until([] { return false; }, 150ms);  // past the last repaint's interval
    const FileList items = make_items("extent", 3);
    list.DeleteAllRows();
    list.AddRow(items[0], "short", "");
    list.AddRow(items[1], "a label far longer than any other", "");
    list.AddRow(items[2], "short", "");
    const auto fitted_extent = [&] {
      const platform::ListFontMeasure measure(list);
      int widest = 0;
      for (int i = 0; i < list.RowCount(); ++i) widest = std::max(widest, measure.RowTextWidth(list.GetLabel(i)));
      return widest + 2 * platform::system_metric(platform::SystemMetric::kEdgeWidth) +
             platform::system_metric(platform::SystemMetric::kVScrollWidth);
    };
    hold(items[2]);
    ASSERT_TRUE(SetODLB_D_I(list));  // renders row 0 itself, which uses up its second
    const int long_extent = list.GetHorizontalExtent();
    ASSERT_EQ(long_extent, fitted_extent());
    ASSERT_TRUE(testing::handle_events_until([&] { return list.GetLabel(1) == "f1.txt"; }, kPatience));
    EXPECT_TRUE(dialog.Background().Busy()) << "row 2 still waits";
    EXPECT_LT(list.GetHorizontalExtent(), long_extent);
    EXPECT_EQ(list.GetHorizontalExtent(), fitted_extent());
    release_all();
    ASSERT_TRUE(testing::handle_events_until([&] { return !dialog.Background().Busy(); }, kPatience));
    EXPECT_EQ(list.GetLabel(2), "f2.txt");
    EXPECT_EQ(list.GetHorizontalExtent(), fitted_extent());
    dialog.EndDialog(platform::kIdCancel);
  });
  dialog.DoModal();
}

// The pass on this thread and a worker can reach the same file: the second
// render waits for the first and keeps what it made.
TEST_F(BackgroundWork, OneRenderOfAFileAtATime) {
  const std::string item = root.folder().write_file("shared" + S + "a.txt");
  const std::string thumb = ThumbPathFor(item);
  hold(item);
  std::thread first([&] { RenderThumbnailFile(item, thumb); });
  ASSERT_TRUE(testing::handle_events_until([&] { return render_count(item) == 1; }, kPatience));
  std::atomic<bool> second_done{false};
  std::thread second([&] {
    EXPECT_TRUE(RenderThumbnailFile(item, thumb));
    second_done = true;
  });
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(second_done) << "the second render waits";
  release_all();
  first.join();
  second.join();
  EXPECT_EQ(render_count(item), 1);
}

// An item without a picture of its own gets its icon, which some desktops
// only hand out on the user-interface thread: a worker's render waits for
// it while this thread handles events, and gives the wait up when its pool
// stops while this thread does not answer. Either way only a whole file or
// none is left.
TEST_F(BackgroundWork, IconsAreRenderedFromWorkers) {
  SetThumbServicesForTests(nullptr, nullptr);
  const std::string item = root.folder().write_file("icons" + S + "notes.txt", "text");
  const std::string thumb = root.folder().at("icons" + S + "notes.thumb.emf");
  // Workers reach this thread through the queue that lives here.
  const platform::UiTaskQueue queue;
  std::atomic<int> answered{0};
  {
    ThreadPool pool(1);
    ASSERT_TRUE(pool.Submit([&] { answered = RenderThumbnailFile(item, thumb) ? 1 : 2; }));
    ASSERT_TRUE(testing::handle_events_until([&] { return answered != 0; }, kPatience));
  }
  EXPECT_EQ(answered, 1);
  EXPECT_TRUE(testing::PlayedThumbnail(thumb).played);

  const std::string unanswered = root.folder().at("icons" + S + "unanswered.emf");
  answered = 0;
  {
    ThreadPool pool(1);
    ASSERT_TRUE(pool.Submit([&] { answered = RenderThumbnailFile(item, unanswered) ? 1 : 2; }));
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_NE(answered, 0) << "the pool's end waited for the render";
  EXPECT_EQ(path_exists(unanswered.c_str()), answered == 1);
  if (answered == 1) {
    EXPECT_TRUE(testing::PlayedThumbnail(unanswered).played);
  }
  EXPECT_FALSE(path_exists(PartialThumbnailName(unanswered).c_str()));
}

// A pass on this thread can reach the file that a worker renders while the
// worker waits for this thread to look its icon up: the pass's wait answers
// the lookup, so neither waits for the other for ever. Should they, a
// watchdog stops the pool, which ends the worker's wait, and says so.
TEST_F(BackgroundWork, APassWaitingForAWorkersRenderAnswersItsIconLookup) {
  const std::string item = root.folder().write_file("icons" + S + "shared.txt", "text");
  const std::string thumb = root.folder().at("icons" + S + "shared.thumb.emf");
  std::atomic<bool> worker_rendering{false};
  SetThumbServicesForTests(nullptr, [&](const std::string& i, const std::string& t) {
    worker_rendering = true;
    return RenderThumbnail(i, t);
  });
  const platform::UiTaskQueue queue;
  std::atomic<int> worker_answer{0};
  ThreadPool pool(1);
  ASSERT_TRUE(pool.Submit([&] { worker_answer = RenderThumbnailFile(item, thumb) ? 1 : 2; }));
  for (auto waited = 0ms; !worker_rendering && waited < kPatience; waited += 1ms) std::this_thread::sleep_for(1ms);
  ASSERT_TRUE(worker_rendering);

  std::mutex watch_mutex;
  std::condition_variable watch_ended;
  bool pass_done = false, rescued = false;
  std::thread watchdog([&] {
    std::unique_lock lock(watch_mutex);
    if (watch_ended.wait_for(lock, 10s, [&] { return pass_done; })) return;
    rescued = true;
    pool.Stop();
  });
  const bool rendered_here = RenderThumbnailFile(item, thumb);
  {
    const std::lock_guard lock(watch_mutex);
    pass_done = true;
  }
  watch_ended.notify_all();
  watchdog.join();
  EXPECT_FALSE(rescued) << "the pass and the worker waited for each other";
  EXPECT_TRUE(rendered_here);
  ASSERT_TRUE(testing::handle_events_until([&] { return worker_answer != 0; }, kPatience));
  EXPECT_EQ(worker_answer, 1);
  EXPECT_TRUE(testing::PlayedThumbnail(thumb).played);
}

}  // namespace
}  // namespace orvik
