// All rows of a folder of uncached 12-MP JPEGs getting their thumbnails:
// the deferred pass and then the background work on the pool, from the
// pass's start until the last row is done, against the sum of the same
// pictures' one-thread render times measured in the same run. Also the
// longest the user-interface thread was kept busy at a time meanwhile.
//
// The pictures are a few distinct 12-MP JPEGs, each reached through many
// hard links: every link is its own item with its own cache name and is
// decoded on its own, without filling the disk. ORVIK_BENCH_PICTURES sets
// how many (1,000 unless told).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "odlb/owner_drawn_list.h"
#include "platform/application.h"
#include "thumbs/background_completion.h"
#include "thumbs/deferred_fill.h"
#include "thumbs/render_thumbnail.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path kFolder = fs::temp_directory_path() / "orvik-bench-background";
constexpr int kDistinctPictures = 6;

int picture_count() {
  const char* asked = std::getenv("ORVIK_BENCH_PICTURES");
  return asked != nullptr && std::atoi(asked) > 0 ? std::atoi(asked) : 1000;
}

// Photo-like shading with grain, a different tint for each picture.
void make_originals() {
  fs::create_directories(kFolder / "originals");
  for (int n = 0; n < kDistinctPictures; ++n) {
    const fs::path path = kFolder / "originals" / ("photo" + std::to_string(n) + ".jpg");
    if (fs::exists(path)) continue;
    QImage image(4000, 3000, QImage::Format_RGB32);
    std::uint32_t noise = 12345 + n;
    for (int y = 0; y < image.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        noise = noise * 1103515245u + 12345u;
        const int grain = static_cast<int>((noise >> 16) & 15);
        row[x] = qRgb((x / 8 + grain + 40 * n) & 0xFF, (y / 8 + grain) & 0xFF, ((x + y) / 16 + grain) & 0xFF);
      }
    }
    image.save(QString::fromStdString(path.string()), "jpg", 90);
  }
}

// A folder of `count` items, linked to the originals, with an empty cache
// of its own (ours and the desktop's shared one).
std::vector<std::string> fresh_items(const std::string& name, int count) {
  const fs::path folder = kFolder / name;
  fs::remove_all(folder);
  fs::create_directories(folder / "items");
  setenv("XDG_CACHE_HOME", (folder / "cache").string().c_str(), 1);
  std::vector<std::string> items;
  for (int i = 0; i < count; ++i) {
    const fs::path item = folder / "items" / ("p" + std::to_string(i) + ".jpg");
    fs::create_hard_link(kFolder / "originals" / ("photo" + std::to_string(i % kDistinctPictures) + ".jpg"), item);
    items.push_back(item.string());
  }
  return items;
}

void BM_AllRowsInTheBackground(benchmark::State& state) {
  const orvik::platform::ToolkitSession session;
  make_originals();
  const int count = picture_count();
  for (auto _ : state) {
    // The reference: each picture rendered on this thread alone.
    const std::vector<std::string> reference = fresh_items("one-thread", count);
    fs::create_directories(kFolder / "one-thread" / "thumbs");
    double one_thread = 0;
    for (int i = 0; i < count; ++i) {
      const auto start = Clock::now();
      orvik::RenderThumbnail(reference[i], (kFolder / "one-thread" / "thumbs" / (std::to_string(i) + ".emf")).string());
      one_thread += std::chrono::duration<double>(Clock::now() - start).count();
    }

    // The program's way: the pass's second, then the pool.
    const std::vector<std::string> items = fresh_items("background", count);
    orvik::ODLB_ItemListBox list;
    orvik::BackgroundCompletion background;
    background.Serve(list);
    for (const std::string& item : items) list.AddRow(item, item, "");
    const auto start = Clock::now();
    orvik::SetODLB_D_I(list);
    double longest_step = 0;
    while (background.Busy()) {
      const auto step = Clock::now();
      QCoreApplication::processEvents(QEventLoop::AllEvents);
      longest_step = std::max(longest_step, std::chrono::duration<double>(Clock::now() - step).count());
      if (!background.Busy()) break;
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    const double all_rows = std::chrono::duration<double>(Clock::now() - start).count();
    int made = 0;
    for (int i = 0; i < list.RowCount(); ++i) made += fs::exists(list.GetThumbPath(i)) ? 1 : 0;

    state.SetIterationTime(all_rows);
    state.counters["pictures"] = count;
    state.counters["thumbnails_made"] = made;
    state.counters["workers"] = orvik::ThreadPool::SizeForThisMachine();
    state.counters["one_thread_sum_s"] = one_thread;
    state.counters["all_rows_s"] = all_rows;
    state.counters["ratio_to_one_thread_sum"] = all_rows / one_thread;
    state.counters["longest_ui_step_ms"] = longest_step * 1000;
  }
  fs::remove_all(kFolder / "one-thread");
  fs::remove_all(kFolder / "background");
}
BENCHMARK(BM_AllRowsInTheBackground)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
