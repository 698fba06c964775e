// The object table of a WMF playback: a new object takes the lowest free
// slot, and the records name objects by slot, so every kind of object must
// hold its slot, also those we do not draw with.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace orvik::platform::emf {

class WmfObjectTable {
 public:
  enum class Kind : std::uint8_t { Free, Drawn, Ignored };

  // The slots that fit the EMF table we replay into (its entry 0 unused).
  static constexpr std::size_t kMaxSlots = 0xFFFE;

  // The slot taken, or nothing when the table is full (GDI then makes no
  // object either).
  std::optional<std::uint16_t> take(Kind kind) {
    std::uint16_t slot = 0;
    if (!free_.empty()) {
      slot = *free_.begin();
      free_.erase(free_.begin());
    } else if (kinds_.size() < kMaxSlots) {
      slot = static_cast<std::uint16_t>(kinds_.size());
      kinds_.push_back(Kind::Free);
    } else {
      return std::nullopt;
    }
    kinds_[slot] = kind;
    return slot;
  }
  Kind at(std::uint16_t slot) const { return slot < kinds_.size() ? kinds_[slot] : Kind::Free; }
  void release(std::uint16_t slot) {
    if (at(slot) == Kind::Free) return;
    kinds_[slot] = Kind::Free;
    free_.insert(slot);
  }

 private:
  std::vector<Kind> kinds_;
  std::set<std::uint16_t> free_;
};

}  // namespace orvik::platform::emf
