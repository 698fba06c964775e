// The rows that the deferred pass leaves without a thumbnail, completed in
// the background once the pass is over: thumbnails are rendered on worker
// threads, and each row is updated and repainted on the user-interface
// thread as its file is put into place, with the progress in the main
// window's title while the work runs.
//
// Everything here runs on the user-interface thread, apart from the renders
// themselves. The work for a list is started again by every SetODLB_D_I on
// it, which first cancels what the list's earlier rows still waited for: a
// row is only ever updated by the work of the rows now in the list.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "odlb/owner_drawn_list.h"
#include "platform/ui_thread.h"
#include "progress/progress_meter.h"
#include "thumbs/thread_pool.h"

namespace orvik {

// A served list, reached through the operations that SetODLB_D_I uses.
class CompletedRows {
 public:
  virtual ~CompletedRows() = default;
  virtual int RowCount() const = 0;
  virtual std::string GetPath(int row) const = 0;
  virtual std::string GetThumbPath(int row) const = 0;
  virtual void SetRow(int row, const std::string& label, const std::string& thumb) = 0;
  // Asks for the visible rows to be painted again.
  virtual void Repaint() = 0;
  virtual void FitExtent() = 0;
};

class BackgroundCompletion {
 public:
  // `threads` workers, started with the first render.
  explicit BackgroundCompletion(unsigned threads = ThreadPool::SizeForThisMachine());
  // Stops, then waits for the renders in progress to end.
  ~BackgroundCompletion();
  BackgroundCompletion(const BackgroundCompletion&) = delete;
  BackgroundCompletion& operator=(const BackgroundCompletion&) = delete;

  // From now on SetODLB_D_I on `list` hands what it leaves to this object.
  // The list must outlive it.
  void Serve(ODLB_ItemListBox& list);
  void Serve(ODLB_DropItemListBox& list);

  // No new render begins and no row is updated any more; the title is
  // restored. Renders in progress end on their own: each leaves a whole
  // thumbnail file or none. Does not wait.
  void Stop();
  // Whether rows are still being looked at or wait for their thumbnail.
  bool Busy() const;

  // SetODLB_D_I's hooks: before its pass, the list's earlier work is
  // cancelled and the progress display handed to the pass; after it, the
  // rows it left are taken on.
  void CancelFor(const platform::ListBox& list);
  void ContinueAfterPass(const platform::ListBox& list);

 private:
  struct Slot {
    const platform::ListBox* list = nullptr;
    std::unique_ptr<CompletedRows> rows;
    std::uint64_t generation = 0;
    int cursor = 0;  // the next row to look at
    bool scanning = false;
    int waiting = 0;  // rows of this generation waiting for a render
    bool dirty = false;
    std::chrono::steady_clock::time_point last_repaint;
  };
  struct Waiter {
    std::size_t slot;
    std::uint64_t generation;
    int row;
    std::string label;
  };
  // One render of a thumbnail file, and the rows of both lists that wait
  // for it.
  struct Render {
    std::uint64_t id = 0;
    std::vector<Waiter> waiters;
    std::shared_ptr<std::atomic<bool>> wanted;
  };

  void Add(const platform::ListBox& list, std::unique_ptr<CompletedRows> rows);
  Slot* SlotOf(const platform::ListBox& list);
  void Scan(std::size_t slot, std::uint64_t generation);
  void Queue(std::size_t slot, int row, const std::string& path, const std::string& label, const std::string& thumb);
  void Rendered(const std::string& thumb, std::uint64_t id);
  // Whether a row of its list's current generation waits for the render.
  bool Wanted(const Render& render) const;
  void RowChanged(Slot& slot);
  void FinishIfDone(Slot& slot);
  void ShowProgress();

  std::vector<Slot> slots_;
  std::map<std::string, Render> renders_;  // by thumbnail path
  std::uint64_t next_render_ = 0;
  int outstanding_ = 0;  // rows of all lists waiting for a render
  std::optional<ProgressMeter> meter_;
  std::uint32_t meter_done_ = 0;
  bool stopped_ = false;
  int passes_running_ = 0;  // between CancelFor and ContinueAfterPass
  // Declared so that the workers are joined before the queue they post to
  // goes.
  platform::UiTaskQueue queue_;
  ThreadPool pool_;
};

// The background work serving `list`, or null.
BackgroundCompletion* BackgroundFor(const platform::ListBox& list);

}  // namespace orvik
