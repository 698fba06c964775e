// Movable global memory, the currency of the clipboard and of drag and drop:
// an owner that frees the block unless it has been handed on, and a lock
// held for as long as the bytes are looked at.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

namespace orvik::platform::win32 {

class OwnedGlobal {
 public:
  OwnedGlobal() = default;
  explicit OwnedGlobal(HGLOBAL block) : block_(block) {}
  ~OwnedGlobal() { reset(); }
  OwnedGlobal(const OwnedGlobal&) = delete;
  OwnedGlobal& operator=(const OwnedGlobal&) = delete;
  OwnedGlobal(OwnedGlobal&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
  OwnedGlobal& operator=(OwnedGlobal&& other) noexcept {
    if (this != &other) {
      reset();
      block_ = std::exchange(other.block_, nullptr);
    }
    return *this;
  }

  HGLOBAL get() const { return block_; }
  explicit operator bool() const { return block_ != nullptr; }
  // Hands the block to a new owner (a storage medium, a drop handle).
  HGLOBAL release() { return std::exchange(block_, nullptr); }
  void reset() {
    if (block_ != nullptr) ::GlobalFree(std::exchange(block_, nullptr));
  }

 private:
  HGLOBAL block_ = nullptr;
};

// The bytes of a block while it is locked; empty when it cannot be locked.
class LockedGlobal {
 public:
  explicit LockedGlobal(HGLOBAL block)
      : block_(block), bytes_(block == nullptr ? nullptr : static_cast<std::uint8_t*>(::GlobalLock(block))) {}
  ~LockedGlobal() {
    if (bytes_ != nullptr) ::GlobalUnlock(block_);
  }
  LockedGlobal(const LockedGlobal&) = delete;
  LockedGlobal& operator=(const LockedGlobal&) = delete;

  std::span<std::uint8_t> bytes() const {
    return bytes_ == nullptr ? std::span<std::uint8_t>() : std::span<std::uint8_t>(bytes_, ::GlobalSize(block_));
  }

 private:
  HGLOBAL const block_;
  std::uint8_t* const bytes_;
};

// A movable, zero-filled block holding a copy of `bytes`; empty when the
// memory cannot be had.
inline OwnedGlobal global_copy_of(std::span<const std::uint8_t> bytes) {
  OwnedGlobal block(::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size()));
  if (!block) return block;
  const LockedGlobal locked(block.get());
  if (locked.bytes().size() < bytes.size()) return OwnedGlobal();
  std::copy(bytes.begin(), bytes.end(), locked.bytes().begin());
  return block;
}

}  // namespace orvik::platform::win32
