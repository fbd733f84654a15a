// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the reading of dates and times in a text (cell texts come from
// outside): every position is tried, and a reading must cover a date or a
// time that lies inside the text and say something.
// Build: cmake -S . -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang
//   -DCELUNOVA_FUZZ=ON -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "speech/date_time_words.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace celunova;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (size_t pos = 0; pos < text.size(); ++pos) {
    const auto reading = dateOrTimeAt(text, pos);
    if (!reading) continue;
    if (reading->length < 4 || reading->length > text.size() - pos) std::abort();
    if (reading->words.empty() || reading->words.find("  ") != std::string::npos) std::abort();
  }
  if (datesAndTimesInWords(text).empty() != text.empty()) std::abort();
  return 0;
}
