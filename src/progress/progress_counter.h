// Counting for long passes: a position out of a total, and the sums over all
// living meters that the display shows. Only ProgressMeter is ever created.
#pragma once

#include <cstdint>
#include <string>

namespace orvik {

// Shared by every living meter; not guarded (one thread).
struct ProgressTotals {
  std::int32_t depth = 0;           // living meters
  std::uint32_t globalSteps = 0;    // steps since the outermost meter started
  std::uint32_t globalTotal = 0;    // totals of all meters since then
  double lastPaint = 0;             // tick count of the last paint; 0: none yet
  void* statusBar = nullptr;        // the main window's status bar, once found
};

ProgressTotals& progress_totals();

class ProgressCounter {
 public:
  ProgressCounter();
  virtual ~ProgressCounter();
  ProgressCounter(const ProgressCounter&) = delete;
  ProgressCounter& operator=(const ProgressCounter&) = delete;

  virtual bool Reset();
  virtual bool Init(const std::string& caption, std::uint32_t total);
  // Fewer than 10 items: false, and the meter stays silent.
  virtual bool SetTotal(std::uint32_t n);
  virtual bool SetCaption(const std::string& text);
  // Once per item, before handling it.
  virtual bool Step();
  virtual bool SetPos(std::uint32_t p);
  virtual std::uint32_t GetPos() const;
  virtual std::uint32_t GetTotal() const;
  virtual std::uint32_t FractionOf(std::uint32_t n) const;
  virtual double Fraction() const;
  virtual std::uint32_t GlobalFractionOf(std::uint32_t n) const;
  virtual double GlobalFraction() const;
  virtual std::string CountText() const;
  virtual std::string GlobalCountText() const;
  virtual bool Paint();

 protected:
  std::string caption_;
  std::uint32_t pos_ = 0;
  std::uint32_t total_ = 0;
  bool shown_ = false;
};

}  // namespace orvik
