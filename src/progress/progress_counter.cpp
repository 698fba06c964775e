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

bool ProgressCounter::Reset() {
  pos = 0;
  total = 0;
  shown = false;
  return true;
}

bool ProgressCounter::Init(const std::string& text, std::uint32_t n) {
  SetCaption(text);
  SetTotal(n);
  return true;
}

bool ProgressCounter::SetTotal(std::uint32_t n) {
  if (n < kSilentBelow) return false;
  progress_totals().globalTotal += n - total;
  total = n;
  return true;
}

bool ProgressCounter::SetCaption(const std::string& text) {
  caption = text;
  return true;
}

// The display is touched only when the integer percentage changes; at pos 0
// the first value wraps around in unsigned arithmetic and always differs.
bool ProgressCounter::Step() {
  if (total == 0) return false;
  pos = pos < total ? pos + 1 : 0;
  ++progress_totals().globalSteps;
  if ((pos * 100u - 100u) / total != pos * 100u / total) return SetPos(pos);
  return true;
}

bool ProgressCounter::SetPos(std::uint32_t p) {
  if (p > total) return false;
  pos = p;
  ProgressTotals& shared = progress_totals();
  if (shared.globalSteps < pos) shared.globalSteps = pos;
  const double now = platform::tick_count();
  if (std::abs(now - shared.lastPaint) >= kPaintInterval) {
    shared.lastPaint = now;
    return Paint();
  }
  return true;
}

std::uint32_t ProgressCounter::GetPos() const { return pos; }
std::uint32_t ProgressCounter::GetTotal() const { return total; }

double ProgressCounter::Fraction() const {
  if (total == 0 || pos > total) return 0;
  return static_cast<double>(pos) / total;
}

std::uint32_t ProgressCounter::FractionOf(std::uint32_t n) const { return static_cast<std::uint32_t>(Fraction() * n); }

double ProgressCounter::GlobalFraction() const {
  const ProgressTotals& shared = progress_totals();
  if (shared.globalTotal == 0 || shared.globalSteps > shared.globalTotal) return 0;
  return static_cast<double>(shared.globalSteps) / shared.globalTotal;
}

std::uint32_t ProgressCounter::GlobalFractionOf(std::uint32_t n) const {
  return static_cast<std::uint32_t>(GlobalFraction() * n);
}

std::string ProgressCounter::CountText() const { return count_text(pos, total); }

std::string ProgressCounter::GlobalCountText() const {
  const ProgressTotals& shared = progress_totals();
  return shared.globalTotal > 1 ? count_text(shared.globalSteps, shared.globalTotal) : std::string();
}

bool ProgressCounter::Paint() { return false; }

}  // namespace orvik
