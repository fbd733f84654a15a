// SPDX-License-Identifier: GPL-3.0-or-later
// How the diphone voice turns one phone group into recordings: the group is
// cut into named units (consonant clusters, final consonants, glides, nasal
// marks, a final "s"), each name is looked up in the database, and a missing
// name falls back to shorter ones.
#include <algorithm>
#include <cmath>

#include "diphone/diphone_chars.h"
#include "diphone/diphone_synth.h"
#include "diphone/diphone_wave.h"

namespace celunova {
namespace {

using namespace diphone;

// Cuts a group recursively until each piece is one database name, and puts the recordings into
// image_ in speaking order. speakGroup takes pieces off either end and hands them to nameGroup,
// which builds names starting with "$" and passes them to lookup. lookup adds a recording through
// addUnit or calls itself with shorter names. The scale travels down as an argument, while mode_
// is a member that a stressed vowel sets until its group is done.
constexpr size_t kNoiseBytes = 300;
// A name at this depth is still searched for, but no longer split.
constexpr int kMaxFallbackDepth = 16;

bool pc(char c) {
  return isPhoneConsonant(static_cast<unsigned char>(c));
}

// Clusters that are one recorded onset, not a consonant before a syllable.
bool joinedOnset(std::string_view g) {
  return g.starts_with("dj") || g.starts_with("nh") || g.starts_with("rr") || g.starts_with("ks") ||
         g.starts_with("tch");
}

bool endsWith(std::string_view s, std::string_view tail) {
  return s.ends_with(tail);
}

}  // namespace

void DiphoneSynth::speakGroup(std::string_view g, double scale) {
  const size_t n = g.size();
  if (n == 0) return;
  // A letter sound ("_b", "_TRACO") is one name, whatever it ends in.
  if (n == 1 || g[0] == '_') return nameGroup(g, scale);
  // "pra" becomes "p" and then "ra"; longer clusters lose one consonant per call.
  if (n > 2 && pc(g[0]) && pc(g[1]) && !joinedOnset(g)) {
    nameGroup(g.substr(0, 1), scale);
    return speakGroup(g.substr(1), scale);
  }
  // Tested before the single final consonant, which would otherwise take the two letters off one
  // at a time. For "rr" alone the front is empty and adds nothing.
  if (endsWith(g, "rr")) {
    speakGroup(g.substr(0, n - 2), scale);
    return nameGroup("rr", scale);
  }
  const unsigned char last = static_cast<unsigned char>(g[n - 1]);
  if (pc(g[n - 1]) && last != 's') {
    speakGroup(g.substr(0, n - 1), scale);
    return nameGroup(g.substr(n - 1), scale);
  }
  // "kaw" becomes "ka" at 0.6 and "aw" at the full scale: the vowel is in both units, so the first
  // is shortened. The 0.6 replaces the caller's scale and is not multiplied by it.
  if (isGlide(last) && n > 2 && isPhoneVowel(static_cast<unsigned char>(g[n - 2]))) {
    speakGroup(g.substr(0, n - 1), 0.6);
    return nameGroup(g.substr(n - 2), scale);
  }
  if (isGlide(last) && n >= 3 && isNasalMark(static_cast<unsigned char>(g[n - 2]))) {
    // The mark moves behind the glide, because nameGroup ends a name at a mark: "kA~w" gives the
    // front "kA^" and the tail "Aw~", looked up as "$AwTIL".
    const std::string tail{g[n - 3], g[n - 1], g[n - 2]};
    if (n > 3) {
      const std::string front =
          g[n - 2] == '~' ? std::string(g.substr(0, n - 2)) + '^' : std::string(g.substr(0, n - 1));
      speakGroup(front, 0.6);
    }
    return nameGroup(tail, scale);
  }
  if (last == 's') {
    speakGroup(g.substr(0, n - 1), 0.7);
    return nameGroup("s", scale);
  }
  nameGroup(g, scale);
}

void DiphoneSynth::nameGroup(std::string_view g, double scale) {
  if (g.empty()) return;
  if (g[0] == '_') {
    if (g.size() < 2) return;
    const std::string name = "_" + std::to_string(static_cast<unsigned char>(g[1]));
    image_->add(readWaveSamples(lettersFolder_ + name + ".wav", DiphoneImage::kSize));
    return;
  }
  std::string name = "$";
  bool stressed = false;
  for (const char c : g) {
    if (isStressedVowel(static_cast<unsigned char>(c))) {
      // Mode 2 keeps addUnit from applying cut_ to this name and to the later ones of the group.
      mode_ = 2;
      stressed = true;
    }
    // A mark completes the name before it, so "kA~" is looked up as "$kATIL" and a new name
    // begins.
    if (c == '^' || c == '~') {
      lookup(name + (c == '^' ? "CIRC" : "TIL"), mode_, scale);
      name = "$";
    } else {
      name += c;
    }
  }
  if (name != "$") lookup(name, mode_, scale);
  if (stressed) mode_ = 0;
}

size_t DiphoneSynth::addUnit(std::span<const uint8_t> samples, size_t nameLength, int mode,
                             double scale) {
  const long recorded = static_cast<long>(samples.size());
  long length = recorded;
  // The "$" counts in nameLength, so single-character units such as "$A" keep their length here.
  // With 1000 samples, a cut_ of 200 and a scale of 0.6, 800 and then 480 samples remain. The
  // scale comes after minimum_, so the result may lie below it.
  if (mode < 2 && nameLength > 2) {
    length -= cut_;
    if (length < minimum_) length = std::min<long>(recorded, minimum_);
  }
  length = std::clamp<long>(static_cast<long>(std::trunc(static_cast<double>(length) * scale)), 0,
                            recorded);
  const auto kept = samples.first(static_cast<size_t>(length));
  if (kept.size() < samples.size()) {
    image_->addCut(kept);
  } else {
    image_->add(kept);
  }
  return kept.size();
}

void DiphoneSynth::lookup(const std::string& original, int mode, double scale, int depth) {
  std::string name = original;
  // Stress no longer shows in the name after this; it acts only through mode.
  for (char& c : name)
    c = static_cast<char>(upperAscii(static_cast<unsigned char>(c)));
  if (const auto samples = database_.find(name)) {
    return report(name, DiphoneLookup::kFound, addUnit(*samples, name.size(), mode, scale));
  }
  const size_t n = name.size();
  if (n <= 2) {
    image_->addNoise(kNoiseBytes, noise_);
    return report(name, DiphoneLookup::kNoise, kNoiseBytes);
  }
  if (depth >= kMaxFallbackDepth) return report(name, DiphoneLookup::kSilent);
  // "$KA" falls back to "$K" at nine tenths of the scale, then "$A" at the full scale.
  if (isPhoneVowel(static_cast<unsigned char>(name[n - 1]))) {
    report(name, DiphoneLookup::kFallback);
    lookup(name.substr(0, n - 1), mode, scale * 0.9, depth + 1);
    return lookup(std::string("$") + name[n - 1], mode, scale, depth + 1);
  }
  // "$KACIRC" (7 characters) splits into "$K" and "$ACIRC". The length limit stops "$ACIRC" (6)
  // from yielding itself again.
  if (endsWith(name, "CIRC") && n >= 7) {
    report(name, DiphoneLookup::kFallback);
    lookup(name.substr(0, n - 5), mode, scale * 0.9, depth + 1);
    return lookup(std::string("$") + name[n - 5] + "CIRC", mode, scale, depth + 1);
  }
  if (endsWith(name, "TIL")) {
    report(name, DiphoneLookup::kFallback);
    std::string base = name.substr(0, n - 3);
    if (base.back() != 'I' && base.back() != 'U') base += "CIRC";
    lookup(base, 2, scale * 0.9, depth + 1);
    return lookup("$NN", 1, 0.9, depth + 1);
  }
  report(name, DiphoneLookup::kSilent);
}

}  // namespace celunova
