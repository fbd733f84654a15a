// SPDX-License-Identifier: GPL-3.0-or-later
// The console's key queue: a FIFO of at most 64 key bytes. Extended keys are
// the pair 0, code. Only the main thread touches it, so it needs no lock.
#pragma once

#include <array>
#include <cstdint>

namespace celunova {

class KeyQueue {
 public:
  static constexpr int kCapacity = 64;

  int size() const { return count_; }
  bool empty() const { return count_ == 0; }
  int room() const { return kCapacity - count_; }

  // Drops the byte when the queue is full; returns whether it was queued.
  bool push(uint8_t byte);
  // Queues both bytes only when both fit.
  bool pushPair(uint8_t first, uint8_t second);
  // Puts a byte before every queued one, so that it is read next; false when full.
  bool pushFront(uint8_t byte);
  // Callers check empty() first.
  uint8_t pop();
  uint8_t front() const { return bytes_[head_]; }
  void clear() { count_ = head_ = 0; }

 private:
  std::array<uint8_t, kCapacity> bytes_{};
  int head_ = 0;
  int count_ = 0;
};

}  // namespace celunova
