// SPDX-License-Identifier: GPL-3.0-or-later
// How well the engine's letter-to-sound agrees with espeak-ng over a word
// list, both written in br4 phones:
//   tts_agreement LANGUAGE_FOLDER ORACLE [--gate STRESS PER WORDS QUALITY]
//                 [--show stress|phones|quality] [--explain WORD]
// ORACLE holds "word<TAB>espeak phonemes" lines (tts_oracle). Figures:
// stress on the same vowel (counted as the nuclei before it), phone error
// rate (edits over espeak's phones), words with every phone and the stress
// right, and stressed e/o open or closed as espeak has them. Each word is
// taken with its own stress, as espeak-ng reads a word alone. With --gate the
// exit code tells whether every figure reached its bound (77: no oracle);
// --show lists the words that miss one of them; --explain prints the rule
// that reads each letter of a word.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "espeak_br4.h"
#include "espeak_oracle.h"
#include "speech/text_case.h"
#include "text/cp1252.h"
#include "tts/tts_front_end.h"
#include "tts/word_stress.h"

namespace {

using namespace celunova;
using namespace celunova::tools;

constexpr int kSkipped = 77;

struct OurWord {
  std::vector<std::string> phones;
  int stressed = -1;
};

// Puts the word through the engine's steps: Windows-1252 capitals, then exceptions, then
// transcription. Stress is located in the word the exceptions return, because that is the spelling
// transcribed.
OurWord ourPhones(const tts::TtsFrontEnd& engine, const std::string& utf8) {
  const std::string word = engine.exceptions().applyExceptions(upperSimple(utf8ToCp1252(utf8)));
  std::vector<std::string> lines;
  engine.transcriber().wordToPhones(word, tts::stressPosition(word), lines);
  OurWord ours;
  for (std::string line : lines) {
    // ">" marks the stressed phone. The index is taken before the phone is appended, so it equals
    // the phone's place in the list.
    if (!line.empty() && line[0] == '>') {
      ours.stressed = static_cast<int>(ours.phones.size());
      line.erase(0, 1);
    }
    // Checked after ">" is gone, so a line that begins with both loses both. Lines left empty add
    // no phone.
    if (!line.empty() && line[0] == '\xA8') line.erase(0, 1);
    if (!line.empty()) ours.phones.push_back(line);
  }
  return ours;
}

// Expresses stress as a count of vowels, which a missing or extra consonant does not shift: k a z
// a with stress at index 3 gives 1.
int nucleiBefore(const std::vector<std::string>& phones, int stressed) {
  if (stressed < 0) return kNoStress;
  int nuclei = 0;
  for (int i = 0; i < stressed; ++i)
    nuclei += isBr4Nucleus(phones[static_cast<size_t>(i)]) ? 1 : 0;
  return nuclei;
}

// Capitals stand for open vowels and small letters for closed ones, nasal en and on included. Zero
// means no stress or a stressed vowel other than e or o.
char quality(const std::vector<std::string>& phones, int stressed) {
  if (stressed < 0) return 0;
  const std::string& p = phones[static_cast<size_t>(stressed)];
  if (p == "ee") return 'E';
  if (p == "oo") return 'O';
  if (p == "e" || p == "en") return 'e';
  if (p == "o" || p == "on") return 'o';
  return 0;
}

// Levenshtein distance over whole phones, with a single row of the table. Insertion, deletion and
// substitution cost 1 each, so k a s2 against k a z gives 1, and an empty list costs the length of
// the other.
size_t editDistance(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j)
    row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      // row[j] still holds the previous row's value here; it is saved because the next column
      // needs it as its diagonal.
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// Writes ">" before the stressed phone; with stress -1 no index matches and no mark appears.
std::string joined(const std::vector<std::string>& phones, int stressed) {
  std::string out;
  for (size_t i = 0; i < phones.size(); ++i) {
    if (i) out += ' ';
    if (static_cast<int>(i) == stressed) out += '>';
    out += phones[i];
  }
  return out;
}

// Walks the word as the exceptions left it, so the positions printed, counted from 1, refer to
// that spelling and not to the one typed.
void explain(const tts::TtsFrontEnd& engine, const std::string& utf8) {
  const std::string word = engine.exceptions().applyExceptions(upperSimple(utf8ToCp1252(utf8)));
  std::printf("%s -> %s, stress on letter %zu\n", utf8.c_str(), cp1252ToUtf8(word).c_str(),
              tts::stressPosition(word));
  for (size_t p = 0; p < word.size();) {
    const tts::TRegra* rule = engine.rules().findRule(word, p);
    if (rule == nullptr) {
      std::printf("  %zu: no rule\n", p + 1);
      // A letter without a rule is reported and stepped over, so the walk goes on.
      ++p;
      continue;
    }
    std::printf("  %zu: %s(%s)%s=%s\n", p + 1, cp1252ToUtf8(rule->left).c_str(),
                cp1252ToUtf8(rule->match).c_str(), cp1252ToUtf8(rule->right).c_str(),
                cp1252ToUtf8(rule->phones).c_str());
    // Moves past the whole match, so a rule that reads two letters prints one line.
    p += rule->match.size();
  }
  const OurWord ours = ourPhones(engine, utf8);
  std::printf("  phones: %s\n", joined(ours.phones, ours.stressed).c_str());
}

// The first three counts are per word and the last two per phone. The quality pair covers a subset
// of the words, so it has its own total.
struct Tally {
  long words = 0, stress = 0, allRight = 0, qualityWords = 0, qualitySame = 0;
  size_t edits = 0, reference = 0;
  // An empty total gives 0 instead of a division by zero.
  double percent(long part, long whole) const { return whole ? 100.0 * part / whole : 0.0; }
};

}  // namespace

// Returns 2 for bad usage or language files that do not load, 77 without an oracle, 1 for a missed
// gate, and 0 otherwise.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: tts_agreement LANGUAGE_FOLDER ORACLE [--gate STRESS PER WORDS QUALITY] "
                 "[--show stress|phones|quality] [--explain WORD]\n");
    return 2;
  }
  bool gate = false;
  double minStress = 0, maxPer = 100, minWords = 0, minQuality = 0;
  std::string show, explained;
  for (int i = 3; i < argc; ++i) {
    // An option lacking its full set of values is skipped like an unknown argument, without a
    // message.
    if (std::strcmp(argv[i], "--gate") == 0 && i + 4 < argc) {
      gate = true;
      minStress = std::atof(argv[++i]);
      maxPer = std::atof(argv[++i]);
      minWords = std::atof(argv[++i]);
      minQuality = std::atof(argv[++i]);
    } else if (std::strcmp(argv[i], "--show") == 0 && i + 1 < argc) {
      show = argv[++i];
    } else if (std::strcmp(argv[i], "--explain") == 0 && i + 1 < argc) {
      explained = argv[++i];
    }
  }
  tts::TtsFrontEnd engine;
  const tts::LoadStatus status = engine.load(tts::LanguageFiles::named(argv[1]));
  if (!status.ok) {
    std::fprintf(stderr, "tts_agreement: %s (%s)\n", cp1252ToUtf8(status.message).c_str(),
                 status.detail.c_str());
    return 2;
  }
  // Answered before the oracle is opened, so the ORACLE argument must be present but need not name
  // a readable file.
  if (!explained.empty()) {
    explain(engine, explained);
    return 0;
  }
  const auto oracle = readOracle(argv[2]);
  if (!oracle) {
    std::fprintf(stderr, "tts_agreement: no oracle %s\n", argv[2]);
    return kSkipped;
  }
  Tally t;
  for (const auto& [word, espeak] : *oracle) {
    const Br4Word theirs = espeakToBr4(espeak);
    const OurWord ours = ourPhones(engine, word);
    ++t.words;
    const bool stressSame = nucleiBefore(ours.phones, ours.stressed) == espeakBeforeStress(espeak);
    // Compares the phones alone; a misplaced stress is counted separately and adds no edit.
    const size_t edits = editDistance(ours.phones, theirs.phones);
    t.stress += stressSame;
    t.edits += edits;
    t.reference += theirs.phones.size();
    // Both conditions are needed, as a word can have the right phones and the wrong stress.
    t.allRight += stressSame && edits == 0;
    // Quality is compared only when the stress agrees; otherwise the two sides would be judged on
    // different vowels.
    const char theirQuality = stressSame ? espeakStressedQuality(espeak) : 0;
    const char ourQuality = quality(ours.phones, ours.stressed);
    if (theirQuality != 0) {
      ++t.qualityWords;
      t.qualitySame += theirQuality == ourQuality;
    }
    const bool listed = (show == "stress" && !stressSame) || (show == "phones" && edits != 0) ||
                        (show == "quality" && theirQuality != 0 && theirQuality != ourQuality);
    // The list goes to stderr, so stdout carries just the figures. Columns are the word, our
    // phones, espeak's in br4, and the raw phonemes.
    if (listed) {
      std::fprintf(stderr, "%s\t%s\t%s\t%s\n", word.c_str(),
                   joined(ours.phones, ours.stressed).c_str(),
                   joined(theirs.phones, theirs.stressed).c_str(), espeak.c_str());
    }
  }
  const double stress = t.percent(t.stress, t.words);
  // Edits are pooled over all phones, not averaged by word: one edit in a word of 2 phones and
  // none in a word of 8 give 10 %, not 25 %. Extra phones can take the rate above 100.
  const double per = t.reference ? 100.0 * static_cast<double>(t.edits) / t.reference : 0.0;
  const double allRight = t.percent(t.allRight, t.words);
  const double quality = t.percent(t.qualitySame, t.qualityWords);
  std::printf("words: %ld\n", t.words);
  std::printf("stress on espeak-ng's vowel: %.2f %%\n", stress);
  std::printf("phone error rate: %.3f %% (%zu edits over %zu phones)\n", per, t.edits, t.reference);
  std::printf("words with every phone and the stress right: %.2f %%\n", allRight);
  std::printf("stressed e/o open or closed as espeak-ng: %.2f %% of %ld words\n", quality,
              t.qualityWords);
  // Without a gate the figures are only informative and the exit code is 0.
  if (!gate) return 0;
  // The phone error rate is the one upper bound; the other three are lower bounds. A figure equal
  // to its bound passes.
  const bool passed =
      stress >= minStress && per <= maxPer && allRight >= minWords && quality >= minQuality;
  if (!passed) {
    std::fprintf(stderr, "tts_agreement: below the gate (%.2f %.3f %.2f %.2f)\n", minStress, maxPer,
                 minWords, minQuality);
  }
  return passed ? 0 : 1;
}
