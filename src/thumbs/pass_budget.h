// The budgets of a filling pass: its time on the tick count, and the bytes
// of a row's label.
#pragma once

#include <cstdint>

namespace orvik {

inline constexpr std::int64_t kPassBudgetMs = 1000;
inline constexpr std::uint32_t kRowLabelBudget = 30;

class PassBudget {
 public:
  PassBudget();
  // Milliseconds between the pass's start and now, taken as a signed 32-bit
  // difference and then its size, so a wrapped tick count still measures.
  std::int64_t Elapsed() const;

 private:
  std::uint32_t start_;
};

}  // namespace orvik
