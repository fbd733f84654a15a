// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/key_queue.h"

namespace celunova {

// Keeps the bytes in a ring, where head_ is the next to read and the free place lies count_
// further on, modulo the capacity.
bool KeyQueue::push(uint8_t byte) {
  if (count_ >= kCapacity) return false;
  bytes_[(head_ + count_) % kCapacity] = byte;
  ++count_;
  return true;
}

bool KeyQueue::pushPair(uint8_t first, uint8_t second) {
  // Checked for both at once, so a 0 is never queued without its code.
  if (count_ > kCapacity - 2) return false;
  push(first);
  push(second);
  return true;
}

bool KeyQueue::pushFront(uint8_t byte) {
  if (count_ >= kCapacity) return false;
  // Adding the capacity first avoids a negative index: 0 steps back to 63.
  head_ = (head_ + kCapacity - 1) % kCapacity;
  bytes_[head_] = byte;
  ++count_;
  return true;
}

uint8_t KeyQueue::pop() {
  const uint8_t byte = bytes_[head_];
  head_ = (head_ + 1) % kCapacity;
  --count_;
  return byte;
}

}  // namespace celunova
