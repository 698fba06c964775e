#include "thumbs/background_completion.h"

#include "app/plain_list.h"
#include "thumbs/pass_budget.h"
#include "thumbs/row_completion.h"
#include "thumbs/thumb_freshness.h"
#include "thumbs/thumb_services.h"

namespace orvik {
namespace {

// A step on the user-interface thread stays well below what a user notices;
// measured on the tick count, which tests drive.
constexpr std::int64_t kScanSliceMs = 10;
// Rows finished in a burst are shown together.
constexpr std::chrono::milliseconds kRepaintInterval{100};

using Clock = std::chrono::steady_clock;

std::map<const platform::ListBox*, BackgroundCompletion*>& served_lists() {
  static std::map<const platform::ListBox*, BackgroundCompletion*> lists;
  return lists;
}

template <typename List>
class CompletedRowsOf final : public CompletedRows {
 public:
  explicit CompletedRowsOf(List& list) : list_(list) {}
  int RowCount() const override { return list_.RowCount(); }
  std::string GetPath(int row) const override { return list_.GetPath(row); }
  std::string GetThumbPath(int row) const override { return list_.GetThumbPath(row); }
  void SetRow(int row, const std::string& label, const std::string& thumb) override {
    list_.SetLabel(row, label);
    list_.SetThumbPath(row, thumb);
  }
  void Repaint() override { list_.Invalidate(); }
  void FitExtent() override { FitHorizontalExtent(&list_); }

 private:
  List& list_;
};

}  // namespace

BackgroundCompletion* BackgroundFor(const platform::ListBox& list) {
  const auto found = served_lists().find(&list);
  return found == served_lists().end() ? nullptr : found->second;
}

BackgroundCompletion::BackgroundCompletion(unsigned threads) : pool_(threads) {}

BackgroundCompletion::~BackgroundCompletion() {
  Stop();
  for (const Slot& slot : slots_) served_lists().erase(slot.list);
}

void BackgroundCompletion::Serve(ODLB_ItemListBox& list) {
  Add(list, std::make_unique<CompletedRowsOf<ODLB_ItemListBox>>(list));
}

void BackgroundCompletion::Serve(ODLB_DropItemListBox& list) {
  Add(list, std::make_unique<CompletedRowsOf<ODLB_DropItemListBox>>(list));
}

void BackgroundCompletion::Add(const platform::ListBox& list, std::unique_ptr<CompletedRows> rows) {
  if (SlotOf(list) != nullptr) return;
  Slot slot;
  slot.list = &list;
  slot.rows = std::move(rows);
  slots_.push_back(std::move(slot));
  served_lists()[&list] = this;
}

BackgroundCompletion::Slot* BackgroundCompletion::SlotOf(const platform::ListBox& list) {
  for (Slot& slot : slots_) {
    if (slot.list == &list) return &slot;
  }
  return nullptr;
}

void BackgroundCompletion::Stop() {
  stopped_ = true;
  pool_.Stop();
  renders_.clear();
  outstanding_ = 0;
  meter_.reset();
}

bool BackgroundCompletion::Busy() const {
  if (stopped_) return false;
  if (outstanding_ > 0) return true;
  for (const Slot& slot : slots_) {
    if (slot.scanning) return true;
  }
  return false;
}

// The list's waiting rows now belong to an old generation: their reports
// are passed over, and a render that no current row waits for is not begun.
void BackgroundCompletion::CancelFor(const platform::ListBox& list) {
  Slot* slot = SlotOf(list);
  if (slot == nullptr) return;
  ++slot->generation;
  slot->scanning = false;
  outstanding_ -= slot->waiting;
  slot->waiting = 0;
  for (auto& [thumb, render] : renders_) {
    if (!Wanted(render)) render.wanted->store(false);
  }
  // The pass shows its own progress; the counts start afresh after it.
  meter_.reset();
  ++passes_running_;
}

bool BackgroundCompletion::Wanted(const Render& render) const {
  for (const Waiter& waiter : render.waiters) {
    if (waiter.generation == slots_[waiter.slot].generation) return true;
  }
  return false;
}

void BackgroundCompletion::ContinueAfterPass(const platform::ListBox& list) {
  Slot* slot = SlotOf(list);
  if (slot == nullptr) return;
  --passes_running_;
  if (stopped_) return;
  slot->cursor = 0;
  slot->scanning = true;
  const std::size_t index = static_cast<std::size_t>(slot - slots_.data());
  const std::uint64_t generation = slot->generation;
  if (!queue_.Post([this, index, generation] { Scan(index, generation); })) slot->scanning = false;
}

// Looks at the rows in slices, taking on the ones SetODLB_D_I would: a row
// whose thumbnail already stands is completed at once, the others wait for
// a render.
void BackgroundCompletion::Scan(std::size_t index, std::uint64_t generation) {
  Slot& slot = slots_[index];
  if (stopped_ || generation != slot.generation) return;
  const PassBudget slice;
  // Every slice takes at least one row, however the clock moves.
  for (bool first = true; slot.cursor < slot.rows->RowCount() && (first || slice.Elapsed() < kScanSliceMs);
       first = false) {
    const int row = slot.cursor++;
    const std::string path = slot.rows->GetPath(row);
    if (!RowWantsThumbnail(path, slot.rows->GetThumbPath(row))) continue;
    const std::string label = CompletedRowLabel(path);
    const std::string thumb = ResolveThumbPath(path);
    if (ThumbnailStands(path, thumb)) {
      slot.rows->SetRow(row, label, thumb);
      RowChanged(slot);
    } else {
      Queue(index, row, path, label, thumb);
    }
  }
  const bool more = slot.cursor < slot.rows->RowCount();
  if (!more || !queue_.Post([this, index, generation] { Scan(index, generation); })) {
    slot.scanning = false;
    FinishIfDone(slot);
  }
  ShowProgress();
}

void BackgroundCompletion::Queue(std::size_t index, int row, const std::string& path, const std::string& label,
                                 const std::string& thumb) {
  Slot& slot = slots_[index];
  Render& render = renders_[thumb];
  // A render given up may already have been passed over by its worker: the
  // file is asked for again, under a new id.
  const bool begin = !render.wanted || !render.wanted->load();
  render.waiters.push_back({index, slot.generation, row, label});
  ++slot.waiting;
  ++outstanding_;
  if (!begin) return;
  render.id = ++next_render_;
  render.wanted = std::make_shared<std::atomic<bool>>(true);
  const std::uint64_t id = render.id;
  const bool submitted = pool_.Submit([this, wanted = render.wanted, path, thumb, id] {
    if (wanted->load()) RenderThumbnailFile(path, thumb);
    queue_.Post([this, thumb, id] { Rendered(thumb, id); });
  });
  // Without a worker the row is completed as the pass would leave a failed
  // render: its path stored, the file still missing.
  if (!submitted) Rendered(thumb, id);
}

void BackgroundCompletion::Rendered(const std::string& thumb, std::uint64_t id) {
  const auto found = renders_.find(thumb);
  if (found == renders_.end() || found->second.id != id) return;
  const Render render = std::move(found->second);
  renders_.erase(found);
  for (const Waiter& waiter : render.waiters) {
    Slot& slot = slots_[waiter.slot];
    // A row refilled since it was taken on belongs to a later generation.
    if (waiter.generation != slot.generation) continue;
    if (waiter.row < slot.rows->RowCount()) {
      slot.rows->SetRow(waiter.row, waiter.label, thumb);
      RowChanged(slot);
    }
    --slot.waiting;
    --outstanding_;
    if (meter_) {
      meter_->Step();
      ++meter_done_;
    }
    FinishIfDone(slot);
  }
  ShowProgress();
}

void BackgroundCompletion::RowChanged(Slot& slot) {
  slot.dirty = true;
  const Clock::time_point now = Clock::now();
  if (now - slot.last_repaint < kRepaintInterval) return;
  slot.last_repaint = now;
  slot.dirty = false;
  slot.rows->Repaint();
  // The list measures only the labels set since its last fit, so fitting
  // with each repaint keeps the last fit as short as the others.
  slot.rows->FitExtent();
}

void BackgroundCompletion::FinishIfDone(Slot& slot) {
  if (slot.scanning || slot.waiting > 0) return;
  if (slot.dirty) {
    slot.dirty = false;
    slot.rows->Repaint();
  }
  slot.rows->FitExtent();
}

// One meter for the work of both lists; its total grows as the scans find
// rows, and it ends, restoring the title, once the scans are through and no
// row waits any more. Workers that keep up with a slow scan empty the queue
// between its slices; the meter stays all the same.
void BackgroundCompletion::ShowProgress() {
  // A pass whose shell calls let posted work in keeps the title to itself.
  if (stopped_ || passes_running_ > 0) return;
  if (!Busy()) {
    meter_.reset();
    return;
  }
  if (!meter_) {
    if (outstanding_ == 0) return;
    meter_done_ = 0;
    meter_.emplace("SetODLB_D_I ...", static_cast<std::uint32_t>(outstanding_));
    return;
  }
  const auto total = static_cast<std::uint32_t>(outstanding_) + meter_done_;
  // A meter is silent while its total is small and counts no steps then.
  if (total != meter_->GetTotal() && meter_->SetTotal(total) && meter_->GetPos() < meter_done_) {
    meter_->SetPos(meter_done_);
  }
}

}  // namespace orvik
