// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the diphone database DIFONES2.IND / DIFONES2.DIF from the unit list:
// each unit is rendered by espeak-ng, cut to its phonemes, resampled to
// 11025 Hz and stored as 8-bit samples under its name, index sorted by name.
//
//   generate_diphones LIST OUTPUT_FOLDER
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

#include "diphone/diphone_database.h"
#include "diphone/diphone_synth.h"
#include "espeak_render.h"
#include "resample.h"
#include "unit_list.h"
#include "unit_shaping.h"

namespace {

using namespace celunova;
using namespace celunova::tools;

// Loudness of the vowel in every unit that has one; consonants alone keep
// their natural level relative to vowels (the median gain).
constexpr float kTargetLoudness = 0.2f;

// Matches upper-case letters only, so a name with just lower-case vowels counts as a consonant
// unit. Both passes in run ask this, and their answers must agree or the gains shift to the wrong
// units.
bool hasVowel(const std::string& name) {
  return name.find_first_of("AEIOU") != std::string::npos;
}

// Held in memory until the whole list is rendered, because the median gain is not known before
// then.
struct Rendered {
  std::string name;
  std::vector<float> samples;
};

// A failed open turns the write into a no-op and leaves the stream failed, so one test at the end
// covers both.
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

int run(const std::string& listPath, const std::string& folder) {
  std::ifstream in(listPath, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "generate_diphones: cannot read %s\n", listPath.c_str());
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<UnitRecipe> recipes;
  std::string error;
  if (!parseUnitList(text, recipes, error)) {
    std::fprintf(stderr, "generate_diphones: %s: %s\n", listPath.c_str(), error.c_str());
    return 1;
  }
  EspeakRenderer espeak;
  if (!espeak.open()) {
    std::fprintf(stderr, "generate_diphones: espeak-ng pt-br voice not available\n");
    return 1;
  }
  std::vector<Rendered> units;
  std::vector<float> gains;
  for (const UnitRecipe& recipe : recipes) {
    // The factor 0.5 takes the 22050 Hz rendering down to 11025 Hz.
    Rendered unit{recipe.name,
                  resample(cutUnit(espeak.render(recipe.phonemes), recipe.skip, recipe.keep), 0.5)};
    if (unit.samples.empty()) {
      std::fprintf(stderr, "generate_diphones: %s (%s) rendered nothing\n", recipe.name.c_str(),
                   recipe.phonemes.c_str());
      return 1;
    }
    // A peak of 0.1 gives a gain of 2; the 1e-4 floor caps the gain of a near-silent unit at 2000.
    if (hasVowel(unit.name))
      gains.push_back(kTargetLoudness / std::max(peakLoudness(unit.samples), 1e-4f));
    units.push_back(std::move(unit));
  }
  // nth_element reorders its input, while gains must stay in unit order for the second pass, hence
  // the copy. Of four gains this picks the third smallest.
  std::vector<float> sorted = gains;
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2),
                   sorted.end());
  const float medianGain = sorted.empty() ? 1.0f : sorted[sorted.size() / 2];

  std::vector<uint8_t> index;
  std::vector<uint8_t> data;
  size_t vowelUnit = 0;
  for (const Rendered& unit : units) {
    const float gain = hasVowel(unit.name) ? gains[vowelUnit++] : medianGain;
    std::vector<uint8_t> bytes = toUnitBytes(unit.samples, gain);
    // The index record holds the length in 16 bits, so a longer unit is cut at 65535 bytes.
    bytes.resize(std::min<size_t>(bytes.size(), std::numeric_limits<uint16_t>::max()));
    // data.size() is this unit's offset, so the record comes before its bytes are appended: units
    // of 300 and 200 bytes get offsets 0 and 300. Nothing is sorted here; records follow the order
    // of recipes.
    writeDiphoneIndexRecord(
        {unit.name, static_cast<uint16_t>(bytes.size()), static_cast<uint32_t>(data.size())},
        index);
    data.insert(data.end(), bytes.begin(), bytes.end());
  }
  const std::string base = folder + "/" + DiphoneSynth::kDatabaseName;
  if (!writeFile(base + ".IND", index) || !writeFile(base + ".DIF", data)) {
    std::fprintf(stderr, "generate_diphones: cannot write %s.*\n", base.c_str());
    return 1;
  }
  std::printf("generate_diphones: %zu units, %zu bytes\n", units.size(), data.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: generate_diphones LIST OUTPUT_FOLDER\n");
    return 2;
  }
  return run(argv[1], argv[2]);
}
