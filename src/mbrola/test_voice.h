// SPDX-License-Identifier: GPL-3.0-or-later
// A small synthetic voice for the synthesizer's tests and fuzz target: the
// phones _ a i m s, every unit but m-s, built from signals whose pitch and
// timing are known exactly. Vowels and m are harmonic signals of period
// kTestPeriod with a mark at the start of every period, s is noise, _ is silence.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "mbrola/voice_data.h"

namespace celunova::test_voice {

inline constexpr uint32_t kRate = 16000;
inline constexpr uint32_t kTestPeriod = 80;  // 200 Hz
inline constexpr uint32_t kHalf = 960;       // 60 ms from a phone's middle to its edge
inline constexpr uint32_t kMargin = 320;     // 20 ms beyond each middle

inline bool voicedPhone(const std::string& name) {
  return name != "_" && name != "s";
}

// Sample `n` of a phone's endless signal.
inline int16_t phoneSample(const std::string& name, uint32_t n) {
  if (name == "_") return 0;
  if (name == "s") {
    uint32_t x = n * 2654435761u + 12345u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    return static_cast<int16_t>(static_cast<int32_t>(x % 6001) - 3000);
  }
  // Harmonics with one formant each: steady through the whole period, so a
  // badly cut or joined frame shows as a step.
  const double formant = name == "a" ? 3 : name == "i" ? 6 : 1;
  const double level = name == "m" ? 1500 : 3000;
  double v = 0;
  for (int h = 1; h <= 8; ++h) {
    const double gain = 1 / (1 + (h - formant) * (h - formant));
    v += gain * std::sin(2 * M_PI * h * static_cast<double>(n % kTestPeriod) / kTestPeriod + h);
  }
  return static_cast<int16_t>(level * v);
}

inline VoiceData makeVoice() {
  VoiceData v;
  v.sampleRate = kRate;
  v.defaultPitch = 200;
  v.phones = {"_", "a", "i", "m", "s"};
  for (uint16_t left = 0; left < v.phones.size(); ++left) {
    for (uint16_t right = 0; right < v.phones.size(); ++right) {
      if (v.phones[left] == "m" && v.phones[right] == "s") continue;
      VoiceUnit u;
      u.left = left;
      u.right = right;
      u.firstSample = static_cast<uint32_t>(v.samples.size());
      u.sampleCount = 2 * (kHalf + kMargin);
      u.start = kMargin;
      u.boundary = kMargin + kHalf;
      u.end = kMargin + 2 * kHalf;
      u.firstMark = static_cast<uint32_t>(v.marks.size());
      for (uint32_t n = 0; n < u.sampleCount; ++n) {
        const std::string& phone = n < u.boundary ? v.phones[left] : v.phones[right];
        v.samples.push_back(phoneSample(phone, n));
        if (n % kTestPeriod == 0) v.marks.push_back({n, voicedPhone(phone)});
      }
      u.markCount = static_cast<uint32_t>(v.marks.size()) - u.firstMark;
      v.units.push_back(u);
    }
  }
  return v;
}

}  // namespace celunova::test_voice
