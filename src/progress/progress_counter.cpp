/*
 * Counts the steps of a pass in each object and adds them to sums shared by all living objects.
 * Step goes on to SetPos only when the whole percentage changes, and SetPos calls the virtual
 * Paint only when enough time has passed since the last one. The sums start at zero with the
 * outermost object and are cleared when the last one ends.
 */
#include "progress/progress_counter.h"

#include <cmath>

#include "draw/radix_text.h"
#include "platform/clock.h"

namespace orvik {
namespace {

constexpr std::uint32_t kSilentBelow = 10;
constexpr std::uint32_t kPaintInterval = 100;  // milliseconds

std::string count_text(std::uint32_t done, std::uint32_t of) {
  return "( " + ToRadixText(done, 10) + " / " + ToRadixText(of, 10) + " )";
}

}  // namespace

ProgressTotals& progress_totals() {
  static ProgressTotals totals;
  return totals;
}

ProgressCounter::ProgressCounter() {
  ProgressTotals& shared = progress_totals();
  if (shared.depth < 0) shared.depth = 0;
  if (shared.depth == 0) {
    shared.globalSteps = 0;
    shared.globalTotal = 0;
  }
  ++shared.depth;
  // Starting the interval here keeps SetPos from painting during the first 100 ms of a pass.
  if (shared.lastPaint == 0) shared.lastPaint = platform::tick_count();
}

ProgressCounter::~ProgressCounter() {
  ProgressTotals& shared = progress_totals();
  if (--shared.depth <= 0) {
    shared.depth = 0;
    shared.globalSteps = 0;
    shared.globalTotal = 0;
  }
}

// The shared sums stay as they are, so the next SetTotal adds its whole n to globalTotal again.
bool ProgressCounter::Reset() {
  pos_ = 0;
  total_ = 0;
  shown_ = false;
  return true;
}

bool ProgressCounter::Init(const std::string& text, std::uint32_t n) {
  SetCaption(text);
  SetTotal(n);
  return true;
}

bool ProgressCounter::SetTotal(std::uint32_t n) {
  // A refused n leaves total_ as it was: 0 in a new object, for which Step then does nothing.
  if (n < kSilentBelow) return false;
  // Only the change is added. Going from 50 to 30 adds -20 in wrapping unsigned arithmetic, which
  // lowers the sum by 20.
  progress_totals().globalTotal += n - total_;
  total_ = n;
  return true;
}

bool ProgressCounter::SetCaption(const std::string& text) {
  caption_ = text;
  return true;
}

// The display is touched only when the integer percentage changes; at pos 0
// the first value wraps around in unsigned arithmetic and always differs.
bool ProgressCounter::Step() {
  if (total_ == 0) return false;
  pos_ = pos_ < total_ ? pos_ + 1 : 0;
  ++progress_totals().globalSteps;
  // With a total of 200, position 1 compares 0 with 0 and stays quiet; position 2 compares 0 with
  // 1 and goes on to SetPos.
  if ((pos_ * 100u - 100u) / total_ != pos_ * 100u / total_) return SetPos(pos_);
  return true;
}

bool ProgressCounter::SetPos(std::uint32_t p) {
  if (p > total_) return false;
  pos_ = p;
  ProgressTotals& shared = progress_totals();
  // Moving back never lowers the shared count, which may hold the steps of other meters.
  if (shared.globalSteps < pos_) shared.globalSteps = pos_;
  const double now = platform::tick_count();
  // The absolute difference lets painting go on when the tick count has jumped backwards.
  if (std::abs(now - shared.lastPaint) >= kPaintInterval) {
    shared.lastPaint = now;
    return Paint();
  }
  return true;
}

std::uint32_t ProgressCounter::GetPos() const { return pos_; }
std::uint32_t ProgressCounter::GetTotal() const { return total_; }

double ProgressCounter::Fraction() const {
  if (total_ == 0 || pos_ > total_) return 0;
  return static_cast<double>(pos_) / total_;
}

std::uint32_t ProgressCounter::FractionOf(std::uint32_t n) const { return static_cast<std::uint32_t>(Fraction() * n); }

double ProgressCounter::GlobalFraction() const {
  const ProgressTotals& shared = progress_totals();
  // Returning 0 for a count beyond the total keeps the fraction between 0 and 1, so
  // GlobalFractionOf(n) never exceeds n.
  if (shared.globalTotal == 0 || shared.globalSteps > shared.globalTotal) return 0;
  return static_cast<double>(shared.globalSteps) / shared.globalTotal;
}

std::uint32_t ProgressCounter::GlobalFractionOf(std::uint32_t n) const {
  return static_cast<std::uint32_t>(GlobalFraction() * n);
}

std::string ProgressCounter::CountText() const { return count_text(pos_, total_); }

std::string ProgressCounter::GlobalCountText() const {
  const ProgressTotals& shared = progress_totals();
  return shared.globalTotal > 1 ? count_text(shared.globalSteps, shared.globalTotal) : std::string();
}

bool ProgressCounter::Paint() { return false; }

}  // namespace orvik
