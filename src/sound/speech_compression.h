// SPDX-License-Identifier: GPL-3.0-or-later
// Speech compression for the faster speeds: of every two pitch periods of
// voiced speech (peak to peak) the first is dropped, which shortens speech
// without changing its pitch. Works in place on one mono block.
#pragma once

#include <cstddef>
#include <cstdint>

namespace celunova {

// `n` bytes of mono samples with `bits` 8 or 16 (16-bit data is first turned
// into unsigned 8-bit in place). Returns the number of 8-bit samples left at
// the start of `data`.
size_t compressSpeech(uint8_t* data, size_t n, int bits, int rate);

}  // namespace celunova
