// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/voice_scales.h"

#include <algorithm>
#include <cmath>

namespace celunova {
namespace {

constexpr int kRelativeLimit = 10;
constexpr int kEspeakNormalRate = 175;
constexpr int kEspeakMinRate = 80;
constexpr int kEspeakMaxRate = 450;
constexpr int kEspeakNormalPitch = 50;
constexpr int kEspeakPitchPerStep = 5;
// espeak-ng's normal pitch for its Portuguese voices sits near 120 Hz; a
// step of its 0..100 scale is about 2 Hz there.
constexpr int kEspeakNormalHz = 120;
constexpr int kHzPerEspeakStep = 2;

}  // namespace

double rateFactor(int rate) {
  return std::pow(3.0, std::clamp(rate, -kRelativeLimit, kRelativeLimit) / 10.0);
}

int espeakWordsPerMinute(int rate) {
  const int wpm = rate > kRelativeLimit
                      ? rate
                      : static_cast<int>(std::lround(kEspeakNormalRate * rateFactor(rate)));
  return std::clamp(wpm, kEspeakMinRate, kEspeakMaxRate);
}

int espeakPitch(int pitch) {
  const int value =
      pitch > kRelativeLimit
          ? kEspeakNormalPitch + (pitch - kEspeakNormalHz) / kHzPerEspeakStep
          : kEspeakNormalPitch + kEspeakPitchPerStep * std::max(pitch, -kRelativeLimit);
  return std::clamp(value, 0, 100);
}

int ssipRate(int rate) {
  return std::clamp(rate, -kRelativeLimit, kRelativeLimit) * 10;
}

}  // namespace celunova
